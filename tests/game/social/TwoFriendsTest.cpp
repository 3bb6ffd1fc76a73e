// Two players, each in a game of their own, against a real server.
#include "game/online/TableTest.h"

namespace test {
namespace {

class TwoFriends : public TableTest {
protected:
    static std::string Uid(Device& player) { return player.Do("whoami")["uid"].get<std::string>(); }

    /// Finds the other by player id in the friends tab, and asks them.
    void Ask(Device& asker, Device& asked) {
        const std::string id = asked.Stored("ProfileData/MiniProfile/PlayerId").get<std::string>();
        if (!asker.Shows("FindFriendToggle")) asker.Do("tap FriendsTab");
        asker.Do("until FindFriendToggle 20");
        asker.Do("tap FindFriendToggle");
        asker.Do("tap SearchInputField");
        asker.Do("wait 0.4");
        asker.Do("key select-all");
        asker.Do("type " + id);
        asker.Do("wait 0.4");
        asker.Do("tap SearchButton");
        const std::string add = Uid(asked) + "/MainActionButton";
        asker.Do("until " + add + " 20");
        asker.Do("tap " + add);
        const std::string requests = "ProfileData/FriendsRequests/Requests/" + Uid(asker);
        Await("the request", [&] { return !asked.Stored(requests).is_null(); }, 20);
    }
    /// Opens the requests page and answers with that button of the sender's row.
    void Answer(Device& asked, Device& asker, const std::string& button) {
        // The request's notification slides over the tabs, and away.
        Wait(6);
        if (!asked.Shows("FriendRequestsToggle")) asked.Do("tap FriendsTab");
        asked.Do("until FriendRequestsToggle 20");
        asked.Do("tap FriendsToggle");
        asked.Do("tap FriendRequestsToggle");
        const std::string row = Uid(asker);
        AwaitElement(asked, row, 20);
        asked.Do("tap " + row + "/" + button);
        Await("the answer", [&] { return !asked.Shows(row); }, 20);
    }
};

TEST_F(TwoFriends, FindAskRejectAskAgainAcceptAndSeeTheOtherGoOffline) {
    AddPlayers(2);
    Device& ann = Players[0];
    Device& bob = Players[1];

    Ask(bob, ann);
    Await("the indicator", [&] { return ann.Shows("Indicator"); }, 20);
    Answer(ann, bob, "SecondaryActionButton");
    EXPECT_TRUE(ann.Stored("ProfileData/FriendsRequests/Requests").is_null());
    EXPECT_EQ(ann.Stored("ProfileStats/Friends"), 0);

    Ask(bob, ann);
    Answer(ann, bob, "MainActionButton");
    Await("the friendship", [&] { return bob.Stored("ProfileStats/Friends") == 1; }, 20);
    EXPECT_EQ(ann.Stored("ProfileStats/Friends"), 1);

    ann.Do("tap FriendsToggle");
    AwaitElement(ann, Uid(bob), 20);
    Await("Bob on line", [&] { return ann.TextOf("OnlineFriendsCountText") == "1"; }, 20);
    bob.Do("net off");
    Await("Bob off line", [&] { return ann.TextOf("OfflineFriendsCountText") == "1"; }, 40);
    EXPECT_EQ(ann.TextOf("OnlineFriendsCountText"), "0");
    bob.Do("net on");
    Await("Bob on line again", [&] { return ann.TextOf("OnlineFriendsCountText") == "1"; }, 40);
}

}  // namespace
}  // namespace test
