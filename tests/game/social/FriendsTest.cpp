/*
 * Drives the friends tab through taps and checks the screen against what the server's store holds.
 * Other players act in two ways here: AsBot calls a friend function over HTTP with a token issued
 * for the bot, while Operate and Put change the store directly. The game takes in answers and
 * changes while Driver.Wait runs it, so an action is followed by a wait before its result is
 * checked. A request ends up accepted, rejected or refused at the limit, and the later tests check
 * that the list, its rows and its counts agree when fetches overlap or a friendship ends.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "game/account/PelvarPlayer.h"
#include "game/backend/http/HttpRequests.h"
#include "game/home/HomeTest.h"
#include "game/social/friends/FriendListManager.h"
#include "game/social/friends/PVL_FriendRequestsManager.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "server/accounts/Sessions.h"
#include "server/players/Friendships.h"

namespace Pelvar {
namespace {

/// The seeded bots stand in for other players.
class FriendsTab : public HomeTest {
protected:
    // Read from PelvarPlayer at each call, so it names whoever is signed in at that moment.
    std::string Me() const { return PelvarPlayer::UserId(); }

    /// Calls a friend function as the bot, through the server, so that the game hears of what changes.
    int AsBot(const std::string& bot, const std::string& function, const std::string& field,
              const std::string& value) {
        // Filled inside Operate through a reference and read straight after it, so the request
        // below already carries the bot's token and not the player's own.
        std::string token;
        Operate([&](server::Store& store) {
            token = server::Sessions(store).Issue(server::Sessions::Kind::Token, bot);
        });
        // Stays 0 if neither callback has run and becomes -1 if Catch has, so neither case can
        // pass for an HTTP code such as 201. Both callbacks write to this local by reference, so
        // the answer has to arrive within the wait below.
        int status = 0;
        HttpPostRequest(FunctionUrl(function + "/"))
            .AddParameter("Token", token)
            .AddParameter(field, value)
            .Then([&status](const std::string&, int code) { status = code; })
            .Catch([&status](const std::string&) { status = -1; })
            .Send();
        Driver.Wait(1);
        return status;
    }
    // Sends a friend request from the bot to the signed-in player. A status other than 201 is
    // reported but does not stop the test, so later failures may have their cause here.
    void RequestFrom(const std::string& bot) {
        EXPECT_EQ(AsBot(bot, "AddFriend", "OtherPlayerId", Me()), 201);
    }
    // Makes the two friends directly in the store, with no request and no acceptance. Begin works
    // on both loaded players, so both have to be saved afterwards.
    void Befriend(const std::string& bot) {
        Operate([&](server::Store& store) {
            server::Player me(store, Me()), other(store, bot);
            server::Friendships::Begin(store, me, other);
            me.Save();
            other.Save();
        });
    }
    // The tab is tapped only when its toggles are not on show, so a test can call this again to
    // change pages without leaving the tab. The second of waiting lets the page fill before it is
    // checked.
    void OpenPage(const std::string& toggle) {
        if (!Shows("FriendsToggle")) Tap({"FriendsTab"});
        Tap({toggle});
        Driver.Wait(1);
    }
    // A request is kept under the player who receives it, with the sender's id as its key.
    // StoredRequest("bot004", Me()) therefore looks among the signed-in player's own requests for
    // the entry bot004.
    bool StoredRequest(const std::string& from, const std::string& to) {
        bool found = false;
        Operate([&](server::Store& store) {
            found = store.Tree.Exists(server::PlayerPaths(to).Requests() / from);
        });
        return found;
    }
    // The search field takes the PlayerId from the profile, which is not the user id such as
    // bot000 that names rows and store paths.
    std::string PlayerIdOf(const std::string& bot) {
        std::string id;
        Operate([&](server::Store& store) { id = server::Player(store, bot).Profile().PlayerId; });
        return id;
    }
};

TEST_F(FriendsTab, ARequestIsAcceptedIntoTheListAndItsPresenceFollows) {
    // The bot is put on line before he asks, so that once accepted he counts as 1 on line at the
    // first look.
    Put("Users-V2/bot004/ProfileData/OnlineStatus", {{"IsOnline", true}, {"State", 1}});
    RequestFrom("bot004");
    // The navigation bar's, on the friends tab.
    EXPECT_TRUE(Shows("Indicator"));
    OpenPage("FriendRequestsToggle");
    EXPECT_FALSE(Shows("NoRequests"));
    EXPECT_FALSE(Shows("FriendsRequestIndicator"));
    // A reference to the manager's own list, so it must be checked before the acceptance below,
    // which is expected to empty it.
    const auto& notified = PVL_FriendRequestsManager::Instance()->RequestsNotified;
    EXPECT_THAT(notified, testing::ElementsAre("bot004"));

    Tap({"bot004/MainActionButton"});
    Driver.Wait(1);
    EXPECT_FALSE(Shows("bot004/MainActionButton"));
    // Acceptance has to show in several places: the stored count of friends, the request gone from
    // the store, the announced list empty and the page back to its empty text.
    EXPECT_EQ(Stored("ProfileStats/Friends"), 1);
    EXPECT_FALSE(StoredRequest("bot004", Me()));
    EXPECT_THAT(PVL_FriendRequestsManager::Instance()->RequestsNotified, testing::IsEmpty());
    EXPECT_TRUE(Shows("NoRequests"));

    OpenPage("FriendsToggle");
    EXPECT_TRUE(Shows("bot004"));
    EXPECT_EQ(TextOf("OnlineFriendsCountText"), "1");
    // The friend goes off line and comes back, and the tab sees each within its 15 s.
    for (const int state : {0, 1}) {
        // With state 0 the counts must read 0 on line and 1 off line, and with state 1 the
        // reverse. Checking both numbers shows that the friend moves between them and is not lost
        // or counted twice.
        Put("Users-V2/bot004/ProfileData/OnlineStatus", {{"IsOnline", state == 1}, {"State", state}});
        Driver.Wait(16);
        EXPECT_EQ(TextOf("OnlineFriendsCountText"), state == 1 ? "1" : "0");
        EXPECT_EQ(TextOf("OfflineFriendsCountText"), state == 1 ? "0" : "1");
    }
    // Home counts the friends on line beside its friends button, which leads here.
    Tap({"HomeTab"});
    EXPECT_EQ(TextOf("ActiveFriendsCount"), "1");
    Tap({"FriendsButton"});
    // Either sign that the friends page is open will do, the holder of those on line or the
    // friend's own row.
    EXPECT_TRUE(Shows("OnlineFriendsHolder") || Shows("bot004"));
}

TEST_F(FriendsTab, ARejectedRequestGoesAndTheRowThatShowedItServesTheNext) {
    RequestFrom("bot004");
    OpenPage("FriendRequestsToggle");
    // The secondary button rejects and the main one accepts, as the stored results of the two
    // requests in this test show.
    Tap({"bot004/SecondaryActionButton"});
    Driver.Wait(1);
    EXPECT_FALSE(StoredRequest("bot004", Me()));
    EXPECT_TRUE(Shows("NoRequests"));

    // The same pooled row shows the next request, with both buttons back.
    RequestFrom("bot011");
    Driver.Wait(1);
    // The page has stayed open since the rejection, so this tap works only if the new request got
    // a usable row without a reopening. The stored count of 1 then proves that the button acted
    // for bot011.
    Tap({"bot011/MainActionButton"});
    Driver.Wait(1);
    EXPECT_EQ(Stored("ProfileStats/Friends"), 1);
}

TEST_F(FriendsTab, ASearchByIdSendsARequestAndTheLimitOffersSlots) {
    OpenPage("FindFriendToggle");
    Fill("SearchInputField", PlayerIdOf("bot000"));
    Driver.Wait(1);
    Tap({"bot000/MainActionButton"});
    Driver.Wait(1);
    EXPECT_TRUE(StoredRequest(Me(), "bot000"));
    // Once the request is sent the row stays but its button goes, so it cannot be sent twice from
    // here.
    EXPECT_FALSE(Shows("bot000/MainActionButton"));

    // Too short to be an id: nothing is read, and the last result stays.
    Fill("SearchInputField", "12345678");
    // Eight characters start no search, so bot000's row from before is still there. The nine zeros
    // that follow are long enough to be looked up, and they match nobody.
    Driver.Wait(1);
    EXPECT_FALSE(Shows("NotFoundText"));
    EXPECT_TRUE(Shows("bot000"));
    Fill("SearchInputField", "000000000");
    Driver.Wait(1);
    EXPECT_TRUE(Shows("NotFoundText"));

    Operate([&](server::Store& store) {
        server::Player me(store, Me());
        // A limit of 0 puts the player at his limit even with no friends, so the next tap must
        // bring up the offer of slots and store no request.
        me.Stats.FriendsLimit = 0;
        me.Save();
    });
    Fill("SearchInputField", PlayerIdOf("bot001"));
    Driver.Wait(1);
    Tap({"bot001/MainActionButton"});
    Driver.Wait(1);
    EXPECT_TRUE(Shows("FriendsLimitCancel"));
    EXPECT_FALSE(StoredRequest(Me(), "bot001"));

    // Once slots are bought, the same row asks again.
    Tap({"FriendsLimitCancel"});
    Operate([&](server::Store& store) {
        server::Player me(store, Me());
        // The search is not repeated after this, so the row found while the limit was 0 must still
        // answer a second tap.
        me.Stats.FriendsLimit = 35;
        me.Save();
    });
    Driver.Wait(1);
    Tap({"bot001/MainActionButton"});
    Driver.Wait(1);
    EXPECT_TRUE(StoredRequest(Me(), "bot001"));
}

TEST_F(FriendsTab, EachFriendHasOneRowWhateverTheFetches) {
    for (const char* bot : {"bot003", "bot006", "bot012"}) Befriend(bot);
    OpenPage("FriendRequestsToggle");
    OpenPage("FriendsToggle");
    // Counts the rows that are active in the hierarchy, so spare rows kept inactive under
    // FriendsContent do not add to the number.
    const auto rows = [] {
        int shown = 0;
        for (const PVL_FriendElement* row : FindNode("FriendsContent")->GetAllInChildren<PVL_FriendElement>())
            shown += row->GetNode().ActiveInHierarchy() ? 1 : 0;
        return shown;
    };
    // Adds the two numbers above the list. With three friends the sum must be 3 whoever is on
    // line, and a friend counted twice would make it 4.
    const auto counted = [this] {
        return std::stoi(TextOf("OnlineFriendsCountText")) + std::stoi(TextOf("OfflineFriendsCountText"));
    };
    // Fetches that overlap a build, in the same frame and in the next.
    PVL_FriendsPanel& panel = *PVL_FriendsPanel::Find();
    // Two fetches go out with no frame between them, and a third follows 0.04 s later. Whatever
    // order their answers come in, the list must settle at three rows.
    panel.FetchFriendList();
    panel.FetchFriendList();
    Driver.Wait(0.04);
    panel.FetchFriendList();
    Driver.Wait(2);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(counted(), 3);

    // One while the tab is closed.
    Tap({"HomeTab"});
    // Uses the reference taken while the tab was open, so the panel has to live on when the tab is
    // closed. The answer then reaches a hidden list, which must still show three rows on return.
    panel.FetchFriendList();
    Driver.Wait(2);
    Tap({"FriendsTab"});
    Driver.Wait(1);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(counted(), 3);
}

TEST_F(FriendsTab, PresenceThatComesWhileTheRowsAreBuiltCountsEachFriendOnce) {
    // Makes friends of bot000 to bot017. With bot001 alone on line, the counts must be 1 and 17.
    for (int number = 0; number < 18; ++number) Befriend(fmt::format("bot{:03}", number));
    Put("Users-V2/bot001/ProfileData/OnlineStatus", {{"IsOnline", true}, {"State", 1}});
    // The tab asks for its friends and for their presence at once; the rows come one a frame.
    for (int visit = 0; visit < 2; ++visit) {
        // The first visit changes pages inside the tab, and the second leaves for home and comes
        // back, so the rows are built by both routes.
        if (visit == 0)
            OpenPage("FriendRequestsToggle"), OpenPage("FriendsToggle");
        else
            Tap({"HomeTab", "FriendsTab"});
        // The rows come one a frame, so this gives all eighteen time to appear before the counts
        // are read.
        Driver.Wait(3);
        EXPECT_EQ(Find<Label>("OnlineFriendsCountText").Text(), "1") << visit;
        EXPECT_EQ(Find<Label>("OfflineFriendsCountText").Text(), "17") << visit;
    }
}

TEST_F(FriendsTab, ARequestAcceptedOnTheCardJoinsTheListAndLeavesTheAnnouncedOnes) {
    OpenPage("FriendRequestsToggle");
    // The request arrives while its page is already open, so the row must appear without a
    // reopening.
    RequestFrom("bot004");
    Driver.Wait(1);
    EXPECT_THAT(PVL_FriendRequestsManager::Instance()->RequestsNotified, testing::ElementsAre("bot004"));
    // The first tap opens the sender's card from his row and the second accepts there, past the
    // buttons of the row itself.
    Tap({"bot004/ProfileButton", "CardFriendAction"});
    Driver.Wait(1.5);
    EXPECT_EQ(Stored("ProfileStats/Friends"), 1);
    EXPECT_TRUE(Shows("Friends"));
    // So that a later request of his is announced again.
    EXPECT_THAT(PVL_FriendRequestsManager::Instance()->RequestsNotified, testing::IsEmpty());
    // Counts matches instead of looking for one, so a friend added both by the card and by a fetch
    // would give 2 and fail.
    const auto listed = [] {
        return std::ranges::count_if(PVL_FriendsPanel::FriendList,
                                     [](const auto& profile) { return profile->UserId == "bot004"; });
    };
    EXPECT_EQ(listed(), 1);
}

TEST_F(FriendsTab, TheLastFriendToGoLeavesTheList) {
    Befriend("bot004");
    OpenPage("FriendRequestsToggle");
    OpenPage("FriendsToggle");
    EXPECT_TRUE(Shows("bot004"));
    // Ends the friendship in the store while the friends page is open. Going to the other page and
    // back must then clear the row, though the new list is empty and has no entry to replace it
    // with.
    Operate([&](server::Store& store) {
        server::Player me(store, Me()), other(store, "bot004");
        server::Friendships::End(store, me, other);
        me.Save();
        other.Save();
    });
    OpenPage("FriendRequestsToggle");
    OpenPage("FriendsToggle");
    EXPECT_FALSE(Shows("bot004"));
    EXPECT_TRUE(Shows("NoFriends"));
}

TEST_F(FriendsTab, ABlockedPlayerIsUnblockedFromTheBlockList) {
    bool blocked = false;
    FriendListManager::ReportAndBlock("bot004", "Arjun", -1, [&] { blocked = true; }, {});
    Driver.Wait(1);
    // The steps below need a blocked player in the list, so the test stops here if the success
    // callback has not run.
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(PelvarPlayer::LocalPlayer().IsBlocked("bot004"));

    Tap({"SettingsButton", "BlockList"});
    Driver.Wait(1);
    EXPECT_TRUE(Shows("bot004"));
    // This is the name handed to ReportAndBlock above, so the list shows what was given at the
    // time of blocking.
    EXPECT_EQ(TextOf("DisplayName"), "Arjun");
    EXPECT_FALSE(Shows("NoEntries"));
    Tap({"bot004/UnblockButton"});
    Driver.Wait(1);
    EXPECT_TRUE(Shows("NoEntries"));
    EXPECT_FALSE(PelvarPlayer::LocalPlayer().IsBlocked("bot004"));
    // Removing the last entry leaves nothing stored at the path, not an empty object.
    EXPECT_TRUE(Stored("ProfileData/BlockList").is_null());
}

}  // namespace
}  // namespace Pelvar
