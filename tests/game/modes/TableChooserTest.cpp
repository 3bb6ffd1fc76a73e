// From the home screen's play button to the waiting room, and back.
#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/gui/Label.h"
#include "game/GameTest.h"
#include "game/account/AccountTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/tables/PVL_TableFriendsPage.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/back/BackManager.h"
#include "hosted/rooms/RoomClient.h"
#include "server/operator/Operator.h"
#include "support/ScriptedRoom.h"

namespace Pelvar {
namespace {

/// The stakes that a table's card shows.
std::string PriceOnCard(int card) {
    // The price is a sibling of the play button, so the search goes through the button's parent. A
    // card that is not there gives an empty text instead of a crash, which lets a test poll this.
    const Node* button = FindNode(fmt::format("PlayTable{}", card));
    return button ? button->Parent()->Find("Price")->Get<Label>()->Text() : "";
}

class TableChooser : public GameTest {
protected:
    // The game starts within the constructor, so whatever the options refer to must be ready
    // before this fixture is built.
    explicit TableChooser(driver::DriverOptions options = {}) : GameTest(std::move(options)) {
        Driver.StartGame();
    }

    // After a step back from the tables the mode picker is still open, and its button is tapped
    // directly; only otherwise is the picker opened first.
    void Open(const std::string& mode = "ModeTwoPlayers") {
        if (!Shows(mode)) Do("tap PlayOnline");
        Do("until " + mode);
        Do("tap " + mode);
        Do("wait 0.6");
    }

    void Back() {
        Do("key escape");
        Do("wait 0.8");
    }

    /// The card that stands in the middle, or -1.
    int Centred() {
        // The middle of the screen is at x = 260, and a card counts when it is less than one unit
        // off. While the cards are still sliding the answer can be -1, so callers wait before
        // asking.
        for (int card = 0; card < 8; ++card) {
            const Node* button = FindNode(fmt::format("PlayTable{}", card));
            if (button && std::abs(button->Parent()->WorldRect().Center().x - 260) < 1) return card;
        }
        return -1;
    }

    void Drag(int distance) {
        // The finger goes down at 260 and moves to 260 plus the distance, so -170 ends at 90 and
        // pulls in later cards. Only the move step has a placeholder; fmt ignores the argument in
        // the others.
        for (const char* step : {"down 260 400", "move {} 400", "up", "wait 0.4"}) {
            Do(fmt::format(fmt::runtime(step), 260 + distance));
        }
    }

    static void ChangeTables(const std::function<void(std::vector<PVL_Tier>&)>& change) {
        // The data is copied, changed and then put in place as a new object. The old object stays
        // as it was for those who still hold it.
        auto data = std::make_shared<GameData>(GameStatics::Data());
        change(data->Tiers);
        GameStatics::Instance()->GameData = data;
    }

    static const hosted::RoomClient& Rooms() { return hosted::RoomClient::Instance(); }
};

TEST_F(TableChooser, OpensAtTheDearestBasicTableWithinMeansAndLeavesNothingBehind) {
    Flow("home");
    // Table 2 costs 2500, so 2499 coins fall one short and open table 1, while 2500 open table 2.
    // Even 9,000,000 coins stop at table 4, though the cards run on to 7, because the high tables
    // are not chosen by themselves.
    for (const auto& [coins, card] : {std::pair{600, 0}, {2499, 1}, {2500, 2}, {9'000'000, 4}}) {
        PelvarPlayer::LocalStats().Coins = coins;
        Open();
        EXPECT_EQ(Centred(), card) << coins;
        EXPECT_EQ(Shows("PreviousTable"), card > 0);
        // A table beyond the coins is tappable too: it offers coins.
        EXPECT_TRUE(Element(fmt::format("PlayTable{}", card))["tappable"]);
        Back();
    }
    EXPECT_TRUE(Shows("ModePicker"));
    Back();
    EXPECT_FALSE(Shows("ModePicker"));
    // A count of zero shows that the chooser and the picker have both taken back what they
    // registered for the back key, after being opened four times over.
    EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(TableChooser, ADragSettlesOnTheNearestCardAndHighTablesTurnTheGroundGold) {
    Flow("home");
    Open();
    Drag(-170);
    EXPECT_EQ(Centred(), 2);
    Drag(-180);
    EXPECT_EQ(Centred(), 3);
    // From card 3 this leads to card 4, which still has the plain ground. The three taps of the
    // loop follow each other without a wait, and each must still count to arrive at 7, the last
    // card.
    Do("tap NextTable");
    Do("wait 0.4");
    EXPECT_FALSE(Shows("GoldBackground"));
    for (int card = 5; card < 8; ++card) Do("tap NextTable");
    Do("wait 0.4");
    EXPECT_EQ(Centred(), 7);
    EXPECT_TRUE(Shows("GoldBackground"));
    EXPECT_FALSE(Shows("NextTable"));
}

TEST_F(TableChooser, ACardKeepsItsTableWhenTheGameDataIsReplaced) {
    Flow("home");
    Open("ModeFreeForAll");
    // Index 2 now holds another table. The room must still be made for Tier_2, so the card has to
    // go by the table it was drawn for and not by its position.
    ChangeTables([](auto& tables) { std::ranges::reverse(tables); });
    Do("tap PlayTable2");
    Do("until CancelSearch");

    const hosted::Room& room = *Rooms().CurrentRoom();
    EXPECT_EQ(room.MaxPlayers, 4);
    EXPECT_EQ(hosted::FindProperty<std::string>(room.Properties, "Tier"), "Tier_2");
    EXPECT_EQ(hosted::FindProperty<int>(room.Properties, "GameType"), 1);
}

TEST_F(TableChooser, ACardWhoseTableChangedUnderItShowsTheNewPriceBeforeItCharges) {
    Flow("home");
    Open();
    // Unlike a reordering, this changes the table itself. The first tap therefore only redraws the
    // card with 2000 in place of 2500 and starts no search; the second accepts the new price.
    ChangeTables([](auto& tables) { tables[2].Price = 2000; });
    Do("tap PlayTable2");
    Do("wait 0.5");
    EXPECT_FALSE(Shows("CancelSearch"));
    EXPECT_EQ(PriceOnCard(2), "2000");

    Do("tap PlayTable2");
    Do("until CancelSearch");
    EXPECT_EQ(MatchInHand::Instance()->SelectedTier->Price, 2000);
}

/// Against a server that the test can change as its operator does.
class OperatedTableChooser : protected OperatedServer, public TableChooser {
protected:
    // OperatedServer is the first base, so it is constructed before TableChooser and its address
    // is known when the game starts.
    OperatedTableChooser() : TableChooser({.Game = {.Server = ServerUrl()}}) {}

    /// The server notices an operator's change by the wall clock, so frames go by at its pace.
    bool Eventually(const std::function<bool()>& condition) {
        using namespace std::chrono_literals;
        // At most 15 seconds of real time pass. The condition is checked after every frame, so a
        // change that comes early ends the wait early, and false means that the time ran out.
        for (const auto end = std::chrono::steady_clock::now() + 15s;
             std::chrono::steady_clock::now() < end;) {
            Driver.Step();
            if (condition()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
};

TEST_F(OperatedTableChooser, TheCardsShowWhatTheOperatorsChangeWhileTheyAreOpen) {
    Flow("home");
    Open();
    ASSERT_EQ(PriceOnCard(2), "2500");
    Operate([](server::Store& store) {
        // The whole of the game data is exported and imported again with one field changed, so the
        // other tables keep their values.
        auto data = driver::Json::parse(server::Operator::ExportGameData(store));
        data["Tiers"][2]["Price"] = 2000;
        server::Operator::ImportGameData(store, data.dump());
    });
    EXPECT_TRUE(Eventually([] { return PriceOnCard(2) == "2000"; })) << PriceOnCard(2);

    // The card already shows the new price, so one tap is enough here, whereas a card that is out
    // of date needs two.
    Do("tap PlayTable2");
    Do("until CancelSearch");
    EXPECT_EQ(MatchInHand::Instance()->SelectedTier->Price, 2000);
}

TEST_F(TableChooser, OnlyTheCancelButtonEndsASearchAndNoBotFollows) {
    Flow("online-queue");
    EXPECT_EQ(MatchInHand::Instance()->SelectedTier->Price, 500);
    // The back key must not end the search: the player is still in the room afterwards.
    Back();
    EXPECT_TRUE(Rooms().InRoom());

    Do("tap CancelSearch");
    // The long wait gives a late match or notice time to turn up; after a cancel neither may come,
    // nor may the connection return.
    Do("wait 30");
    EXPECT_FALSE(Rooms().IsConnected() || MatchInHand::Instance()->InGame || Shows("PopUpOk"));
    Back();
    EXPECT_TRUE(Shows("ModePicker"));
}

TEST_F(TableChooser, ARoomThatCannotBeMadeEndsTheSearchWithANotice) {
    using namespace hosted::room_event;
    Flow("home");
    // From here on the test itself delivers the room events, so the failure happens at a known
    // point and needs no real room service.
    const test::ScriptedRoom service;
    Open();
    Do("tap PlayTable2");
    // The search gets as far as the lobby and then fails twice. Only after that is the notice
    // awaited, and closing it has to lead back to the mode picker, past both the waiting room and
    // the tables.
    for (const hosted::RoomEvent& event :
         std::vector<hosted::RoomEvent>{Connected{}, JoinedLobby{}, JoinFailed{}, JoinFailed{}}) {
        service.Deliver(event);
    }
    Do("until PopUpOk");
    Do("tap PopUpOk");
    Do("until ModeTeams");
    EXPECT_FALSE(Shows("WaitingRoom") || Shows("TableChooser"));
    Back();
    EXPECT_EQ(BackManager::Count() + BackManager::CanBackLocker(), 0);
}

using Profile = PVL_TableFriendsPage::Profile;

Profile Friend(const std::string& userId, PlayerState state, bool vip) {
    auto profile = std::make_shared<PlayerMiniProfile>();
    // The id is also the display name, and the tests reach a friend's row by it, as in
    // TableFriendRows/playing.
    profile->UserId = profile->DisplayName = userId;
    profile->State = state;
    profile->FriendshipStatus.Status = FriendStatus::Friends;
    // VIP standing is a date, so it is set a day ahead or a day back from now.
    profile->PlayerStats.VIPUntil = JDateTime::Now().AddDays(vip ? 1 : -1);
    return profile;
}

// One friend is an offline VIP and one entry is null; neither list may contain them. The VIP who
// is online appears in both lists, the VIP in a match only at the high table, and the order of the
// friends is kept.
TEST(TableFriendsPage, ABasicTableListsWhoIsOnlineAndAHighOneTheVipsWhoAreOnlineOrInAMatch) {
    const std::vector<Profile> friends{Friend("online", PlayerState::Online, false),
                                       Friend("playing", PlayerState::InRoom, false),
                                       Friend("away", PlayerState::Offline, true),
                                       Friend("vip", PlayerState::Online, true),
                                       nullptr,
                                       Friend("vip-playing", PlayerState::InRoom, true)};
    const auto ids = [&](PVL_Tier::Type family) {
        std::vector<std::string> listed;
        for (const Profile& profile : PVL_TableFriendsPage::Candidates(friends, family))
            listed.push_back(profile->UserId);
        return listed;
    };
    EXPECT_EQ(ids(PVL_Tier::Type::Basic), (std::vector<std::string>{"online", "vip"}));
    EXPECT_EQ(ids(PVL_Tier::Type::High), (std::vector<std::string>{"vip", "vip-playing"}));
}

class TableFriends : public TableChooser {
protected:
    /// Friends of whom the server knows nothing, so that their states stay as given.
    void Befriend(std::vector<Profile> friends) { PVL_FriendsPanel::FriendList = std::move(friends); }

    void OpenPage(int card) {
        // Moves one card at a time and looks again after each slide. The loop also ends when no
        // card is centred, since there is then no telling which way to go.
        for (int centred = Centred(); centred >= 0 && centred != card; centred = Centred()) {
            Do(centred > card ? "tap PreviousTable" : "tap NextTable");
            Do("wait 0.4");
        }
        Do(fmt::format("tap PlayWithFriends{}", card));
        Do("wait 1");
    }

    static int Rows() {
        // Rows that are hidden or about to be destroyed can still be children of the list, so they
        // are left out of the count.
        const auto& rows = FindNode("TableFriendRows")->Children();
        return static_cast<int>(std::ranges::count_if(
            rows, [](const Node* row) { return row->ActiveSelf() && !row->IsBeingDestroyed(); }));
    }

    bool ShowsText(const std::string& text) {
        return std::ranges::any_of(Do("tree")["nodes"],
                                   [&](const driver::Json& node) { return node.value("text", "") == text; });
    }

    /// The card in the carousel is hidden while it is lifted into the page.
    static float CardAlpha(int card) {
        // The group that fades a card sits two levels above its button. Without such a group
        // nothing dims the card, which counts as fully visible.
        const Node* button = FindNode(fmt::format("PlayTable{}", card));
        const auto* group = button->Parent()->Parent()->Get<CanvasGroup>();
        return group ? group->Alpha() : 1;
    }
};

TEST_F(TableFriends, ThePageListsTheFriendsOfItsTableAndGoesBackToTheCarousel) {
    Flow("home");
    // Both pages list two of these three, but not the same two: the basic table takes those
    // online, the high one the two VIPs, one of whom is in a match.
    Befriend({Friend("online", PlayerState::Online, false), Friend("playing", PlayerState::InRoom, true),
              Friend("vip", PlayerState::Online, true)});
    Open();
    OpenPage(0);
    EXPECT_EQ(Rows(), 2);
    EXPECT_FALSE(Shows("TableNoOnlineFriends"));
    EXPECT_EQ(CardAlpha(0), 0);
    EXPECT_EQ(BackManager::CanBackLocker(), 0);

    // A tap on the ground goes back, as the back key and the close button do.
    Do("tap SecondBackgroundBackButton");
    Do("wait 1");
    EXPECT_FALSE(Shows("SecondCard"));
    EXPECT_EQ(CardAlpha(0), 1);
    OpenPage(7);
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(Shows("VipSecondBetOption"));

    // One who is in a match cannot be challenged, and says so.
    Do("tap TableFriendRows/playing/MainActionButton");
    Do("wait 0.5");
    EXPECT_TRUE(Shows("FailureBanner"));
    EXPECT_EQ(TextOf("PopUpMessage"), "This player is in a match");
    Do("tap PopUpOk");
    Do("wait 1");

    // Nobody left: the notice, and the rows of before are gone.
    Befriend({});
    // The page has to be closed and opened again for the empty list to show, and the rows of the
    // earlier visit must not survive that.
    Do("key escape");
    Do("wait 1");
    OpenPage(7);
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(Shows("TableNoOnlineFriends"));
    // The friends page, the tables and the mode picker take one press each.
    Back();
    Back();
    Back();
    EXPECT_FALSE(Shows("ModePicker"));
    EXPECT_EQ(BackManager::Count() + BackManager::CanBackLocker(), 0);
}

TEST_F(TableFriends, AChallengeThatCannotBeSentLeavesThePageOnItsList) {
    Flow("home");
    // Not on line as far as the server knows.
    Befriend({Friend("stranger", PlayerState::Online, false)});
    Open();
    OpenPage(0);
    Do("tap TableFriendRows/stranger/MainActionButton");
    Do("wait 2");
    EXPECT_TRUE(ShowsText("The invitation could not be sent"));
    EXPECT_FALSE(Shows("WaitFriendName"));
    EXPECT_EQ(Rows(), 1);
    // The failed invitation must not leave its friend behind in the match that is being prepared;
    // the page stays open with its one row.
    EXPECT_FALSE(MatchInHand::Instance()->InvitedFriendInfo);
    Back();
    EXPECT_TRUE(Shows("TableChooser"));
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

}  // namespace
}  // namespace Pelvar
