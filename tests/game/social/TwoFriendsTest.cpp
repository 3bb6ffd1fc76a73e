// Two players, each in a game of their own, against a real server.
#include "game/online/FriendsTable.h"
#include "game/online/TableTest.h"
#include "server/players/Player.h"
#include "server/store/Store.h"

namespace test {
namespace {

class TwoFriends : public FriendsTable<TableTest> {
protected:
    /// Opens the other's card from the row that shows them on the page that is open.
    void OpenCard(Device& player, Device& shown) {
        const std::string button = Uid(shown) + "/ProfileButton";
        player.Do("until " + button + " 20");
        player.Do("tap " + button);
        AwaitElement(player, "CardName", 20);
        Wait(1);
    }
    void OpenFriends(Device& player) {
        if (!player.Shows("FriendsToggle")) player.Do("tap FriendsTab");
        player.Do("until FriendsToggle 20");
        player.Do("tap FriendRequestsToggle");
        player.Do("tap FriendsToggle");
    }
    std::string OnlineOffline(Device& player) {
        return player.TextOf("OnlineFriendsCountText") + "/" + player.TextOf("OfflineFriendsCountText");
    }
    /// As the operator would, while the server runs: the server refuses by it at once, and the game hears of
    /// it at its next sign-in.
    void SetFriendsLimit(Device& player, int limit) {
        server::Store store({.DataFolder = ServerFolder()});
        store.Transact([&] {
            server::Player stored(store, Uid(player));
            stored.Stats.FriendsLimit = limit;
            stored.Save();
        });
    }
    /// The reasons given with each block, as the operator reads them.
    std::vector<std::string> ReportedBlocks() {
        ChildProcess reports("pelvar-server", {"reports", "--data-dir", ServerFolder()},
                             Folder() / "reports.log");
        std::vector<std::string> found;
        for (;;) {
            std::string line;
            try {
                line = reports.ReadLine();
            } catch (const std::exception&) {
                break;
            }
            if (line.find("ReportAndBlock") != std::string::npos) found.push_back(line);
        }
        reports.Finish();
        return found;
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

    // Bob's card of Ann, left open while she accepts, follows her answer.
    Ask(bob, ann);
    OpenCard(bob, ann);
    EXPECT_TRUE(bob.Shows("RequestSent"));
    Answer(ann, bob, "MainActionButton");
    Await("the friendship", [&] { return bob.Stored("ProfileStats/Friends") == 1; }, 20);
    EXPECT_EQ(ann.Stored("ProfileStats/Friends"), 1);
    Await("the card's friend", [&] { return bob.Shows("Friends") && !bob.Shows("RequestSent"); }, 10);
    bob.Do("tap CardClose");

    ann.Do("tap FriendsToggle");
    AwaitElement(ann, Uid(bob), 20);
    Await("Bob on line", [&] { return ann.TextOf("OnlineFriendsCountText") == "1"; }, 20);
    bob.Do("net off");
    Await("Bob off line", [&] { return ann.TextOf("OfflineFriendsCountText") == "1"; }, 40);
    EXPECT_EQ(ann.TextOf("OnlineFriendsCountText"), "0");
    bob.Do("net on");
    Await("Bob on line again", [&] { return ann.TextOf("OnlineFriendsCountText") == "1"; }, 40);
}

// The friends tab asks the server for its friends' presence every 15 s, so nobody waits longer for a change.
constexpr double PresenceSeconds = 16;

TEST_F(TwoFriends, SeeEachOtherComeAndGoThenRemoveBlockWithdrawReportAndUnblockFromTheScreens) {
    AddPlayers(1);
    const std::filesystem::path bobsDevice = Folder() / "bob";
    AddPlayers(1, {"--data-dir", bobsDevice.string()});
    Device& ann = Players[0];
    const std::string bobId = Uid(Players[1]);
    const std::string annId = Uid(ann);

    Ask(Players[1], ann);
    Answer(ann, Players[1], "MainActionButton");
    Await("the friendship", [&] { return Players[1].Stored("ProfileStats/Friends") == 1; }, 20);
    OpenFriends(ann);
    OpenFriends(Players[1]);
    Await(
        "both on line", [&] { return OnlineOffline(ann) == "1/0" && OnlineOffline(Players[1]) == "1/0"; },
        PresenceSeconds);

    // Bob's game ends, and he comes back on the same device.
    EXPECT_TRUE(Players[1].Quit());
    Players[1].Kill();
    Await("Bob off line", [&] { return OnlineOffline(ann) == "0/1"; }, PresenceSeconds);
    Device& bob = Players.emplace_back(
        std::vector<std::string>{"--server", Url(), "--seed", "3", "--data-dir", bobsDevice.string()},
        Folder() / "player3.log");
    for (const char* step : {"until GuestLogin 20", "tap GuestLogin", "until MenuButton 30"}) bob.Do(step);
    Await("Bob on line again", [&] { return OnlineOffline(ann) == "1/0"; }, PresenceSeconds);
    EXPECT_EQ(Uid(bob), bobId);

    // Ann removes him from his card, which her list then leaves out.
    OpenCard(ann, bob);
    ann.Do("tap CardFriendAction");
    AwaitElement(ann, "PopUpAccept", 10);
    ann.Do("tap PopUpAccept");
    Await("the removal", [&] { return bob.Stored("ProfileStats/Friends") == 0; }, 20);
    EXPECT_EQ(ann.Stored("ProfileStats/Friends"), 0);
    EXPECT_TRUE(ann.Shows("AddFriend"));
    ann.Do("tap CardClose");
    Await("the shorter list", [&] { return !ann.Shows(bobId) && ann.Shows("NoFriends"); }, 20);

    // Bob asks again, then reports and blocks her from her card, which withdraws his request.
    Wait(6);
    Ask(bob, ann);
    Await("the indicator", [&] { return ann.Shows("Indicator"); }, 20);
    OpenCard(bob, ann);
    EXPECT_TRUE(bob.Shows("RequestSent"));
    bob.Do("tap ReportButton");
    AwaitElement(bob, "ConfirmReport", 10);
    bob.Do("tap ReportReason3");
    bob.Do("tap ConfirmReport");
    AwaitElement(bob, "LocalBlockHolder", 20);
    EXPECT_FALSE(bob.Stored("ProfileData/BlockList/" + annId).is_null());
    EXPECT_TRUE(ann.Stored("ProfileData/FriendsRequests/Requests").is_null());
    const std::vector<std::string> reports = ReportedBlocks();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(annId), std::string::npos);
    EXPECT_NE(reports[0].find("\"Reason\":3"), std::string::npos) << reports[0];
    bob.Do("tap CardClose");

    // Ann's requests page has nothing to answer, and her card of Bob says that he blocked her.
    ann.Do("tap FriendRequestsToggle");
    AwaitElement(ann, "NoRequests", 20);
    EXPECT_FALSE(ann.Shows(bobId));
    const std::string bobsNumber = bob.Stored("ProfileData/MiniProfile/PlayerId").get<std::string>();
    for (const std::string& step : {std::string("tap FindFriendToggle"), std::string("tap SearchInputField"),
                                    std::string("key select-all"), "type " + bobsNumber}) {
        ann.Do(step);
    }
    OpenCard(ann, bob);
    EXPECT_TRUE(ann.Shows("OtherBlockHolder"));
    ann.Do("tap CardClose");

    // Bob lifts the block from the settings' block list, and may ask her again.
    for (const char* step : {"tap HomeTab", "until SettingsButton 20", "tap SettingsButton",
                             "until BlockList 20", "tap BlockList"}) {
        bob.Do(step);
    }
    bob.Do("until " + annId + "/UnblockButton 20");
    bob.Do("tap " + annId + "/UnblockButton");
    Await("the unblock", [&] { return bob.Shows("NoEntries"); }, 20);
    EXPECT_TRUE(bob.Stored("ProfileData/BlockList").is_null());
    bob.Do("key escape");
    bob.Do("wait 1");
    bob.Do("key escape");
    Wait(1);
    Ask(bob, ann);
}

TEST_F(TwoFriends, AFullListRefusesTheNextFriendEitherWayAndOffersSlots) {
    AddPlayers(2);
    Device& ann = Players[0];
    Device& bob = Players[1];
    SetFriendsLimit(ann, 0);

    // Her own request.
    const std::string bobsNumber = bob.Stored("ProfileData/MiniProfile/PlayerId").get<std::string>();
    for (const std::string& step :
         {std::string("tap FriendsTab"), std::string("until FindFriendToggle 20"),
          std::string("tap FindFriendToggle"), std::string("tap SearchInputField"), "type " + bobsNumber,
          "until " + Uid(bob) + "/MainActionButton 20", "tap " + Uid(bob) + "/MainActionButton"}) {
        ann.Do(step);
    }
    AwaitElement(ann, "FriendsLimitCancel", 20);
    EXPECT_TRUE(ann.Shows("FriendsLimitCoinsButton"));
    EXPECT_TRUE(ann.Shows("FriendsLimitMoneyButton"));
    EXPECT_TRUE(bob.Stored("ProfileData/FriendsRequests/Requests").is_null());
    ann.Do("tap FriendsLimitCancel");
    Wait(1);

    // His request, which she cannot accept while her list is full.
    Ask(bob, ann);
    Wait(6);
    for (const char* step : {"tap FriendsToggle", "tap FriendRequestsToggle"}) ann.Do(step);
    const std::string accept = Uid(bob) + "/MainActionButton";
    ann.Do("until " + accept + " 20");
    ann.Do("tap " + accept);
    AwaitElement(ann, "FriendsLimitCancel", 20);
    EXPECT_EQ(ann.Stored("ProfileStats/Friends"), 0);
    EXPECT_EQ(bob.Stored("ProfileStats/Friends"), 0);
    EXPECT_FALSE(ann.Stored("ProfileData/FriendsRequests/Requests/" + Uid(bob)).is_null());
}

}  // namespace
}  // namespace test
