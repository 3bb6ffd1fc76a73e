/*
 * Drives the running game from its home screen and reads the outcome from named nodes, local state
 * and the server's store. HomeFlow tests start the game themselves, while those on HomeTest begin
 * with a signed-in guest who has 3,000 coins. A test usually sets up a condition first, on the
 * server or in the settings, and then calls ComeHomeAgain, because the home scene takes it up when
 * it loads. The Feed tests share one notification list, whose rows, badge and toast they check
 * against each other.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "engine/device/Device.h"
#include "engine/text/RichText.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/foundation/StoredSettings.h"
#include "game/home/HomeTest.h"
#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/home/notifications/PVL_NotificationsTab.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/match/driver/GameManager.h"
#include "game/online/hub/PhotonManager.h"
#include "game/services/links/FirebaseDynamicLinksClient.h"
#include "game/services/push/CloudMessaging.h"
#include "game/services/storage/StorageCache.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "records/PublicChat.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Kind = Notification::NotificationType;

using HomeFlow = GameTest;

TEST_F(HomeFlow, ANewGuestPlaysTheComputerToTheEndAndComesHomeWithTheSameCoins) {
    Driver.StartGame();
    Flow("bot-match");
    EXPECT_EQ(PhotonManager::Instance()->GameState, GameplayState::Bot);
    // Fatal, because autoplay needs a match in progress.
    ASSERT_TRUE(GameManager::Instance()->HasGameBegun());
    EXPECT_EQ(MatchInHand::Instance()->SelectedTier.value().TierType, PVL_Tier::Type::Basic);

    Do("autoplay 3000");
    Do("until ResultsContinue 30");
    Do("tap ResultsContinue");
    Do("until PlayOnline 30");
    Driver.Wait(3);
    EXPECT_EQ(TextOf("Amount"), "3000");
    // The tier set for the match is emptied on the way home, so that it can't be taken for that of
    // a next match.
    EXPECT_FALSE(MatchInHand::Instance()->SelectedTier);
}

TEST_F(HomeFlow, TwoPlayersStartAMatchOnOneDevice) {
    Driver.StartGame();
    Flow("local-match");
    EXPECT_TRUE(PhotonManager::Instance()->IsLocalGame());
    EXPECT_TRUE(GameManager::Instance()->HasGameBegun());
}

// The parameter holds the language code the game is started with, the language it must then use,
// and the country code the new player must get.
class HomeInLanguage : public GameTest,
                       public testing::WithParamInterface<std::tuple<const char*, Language, const char*>> {
protected:
    HomeInLanguage() : GameTest({.Game = {.Language = std::get<0>(GetParam())}}) {}
};

TEST_P(HomeInLanguage, KeepsTheLanguageAskedForAndTakesACountryOfIt) {
    Driver.StartGame();
    Flow("home");
    EXPECT_EQ(LanguageSelector::CurrentLanguage(), std::get<1>(GetParam()));
    EXPECT_EQ(PelvarPlayer::LocalMiniProfile().CountryCode, std::get<2>(GetParam()));
    EXPECT_EQ(Do("stats")["errors"], 0);
}

// The code serves as the test's name as well, so a failure reads as In/HomeInLanguage with /ar or
// /hi at its end.
INSTANTIATE_TEST_SUITE_P(In, HomeInLanguage,
                         testing::Values(std::tuple("ar", Language::Arabic, "sa"),
                                         std::tuple("hi", Language::Hindi, "in")),
                         [](const auto& test) { return std::string(std::get<0>(test.param)); });

TEST_F(HomeTest, TheFirstVisitShowsTheBalancesAndCachesTheSharePictures) {
    EXPECT_EQ(TextOf("Amount"), "3000");
    EXPECT_EQ(TextOf("ActivePlayersCount"), "1");
    EXPECT_FALSE(Prefs::HasKey("Profile-Not-Complete"));
    EXPECT_TRUE(StorageCache::GetBytesFromLocation("shareImage-hi.jpg", true));
}

TEST_F(HomeTest, TheChatsLatestMessageHasABandOfItsOwnAndShowsItsSenderOnOneLine) {
    // Written before the return home, so that the newly loaded screen finds the message there.
    Put(PublicChat::LastMessagePath(PublicChat::PublicThreadNumber),
        {{"Name", "Meera"}, {"Message", "ANYONE UP FOR A QUICK MATCH TONIGHT?"}});
    ComeHomeAgain();
    Do("until LastMessageHolder 10");
    Driver.Wait(1);
    // From the top of the screen: where each begins and ends.
    const auto band = [this](std::string_view name) {
        // The rect holds x, y, width and height. With {0, 600, 520, 40} the band runs from 600 to
        // 640.
        const std::vector<float> rect = Element(name)["rect"];
        return std::pair{rect[1], rect[1] + rect[3]};
    };
    const auto [top, bottom] = band("LastMessageHolder");
    for (const char* other : {"SocialStrips", "EventsButton", "PlayOnline"}) {
        const auto [otherTop, otherBottom] = band(other);
        // Two bands are apart when one ends no later than the other begins, so bands that just
        // touch pass.
        EXPECT_TRUE(bottom <= otherTop || otherBottom <= top) << other;
    }
    const Label& preview = Find<Label>("LastMessageOne");
    EXPECT_EQ(preview.LineCount(), 1);
    EXPECT_FALSE(preview.IsCutOff());
    // The sender's name comes last in the text, so finding it at the end also shows that the
    // message did not push it out.
    EXPECT_THAT(preview.Text(), testing::EndsWith(":Meera"));
}

// The shipped configuration lets every third press of a run show one.
TEST_F(HomeTest, PlayOnlineShowsAnAdvertisementFirstAndThenAtEachThreshold) {
    for (int press = 1; press <= 4; ++press) {
        Tap({"PlayOnline"});
        // Press 1 shows an advertisement, 2 and 3 do not, and 4 is the third press after the
        // first. On those two the choice of modes has to wait until the advertisement is closed.
        const bool adIsDue = press == 1 || press == 4;
        ASSERT_EQ(Shows("ModeTwoPlayers"), !adIsDue) << press;
        if (adIsDue) Tap({"AdClose"});
        Do("until ModeTwoPlayers");
        // Closes the choice of modes, so that the next press starts from the home screen again.
        Do("key escape");
        Driver.Wait(10);
    }
}

TEST_F(HomeTest, AVideoPaysUntilTheLimitAndALostServerGivesAMessage) {
    // The free-coins popup lies under the outcome; each watch opens it again.
    const auto watch = [this] {
        // A popup left open by the watch before would cover WatchAdButton.
        if (Shows("ExtraRewardsTitle")) Do("key escape");
        Driver.Wait(1);
        Tap({"WatchAdButton", "ExtraRewardsWatchAd"});
        Driver.Wait(6);
    };
    watch();
    Do("until WatchAdOk");
    // The payment is worked out from the balance, so the test holds for whatever amount the
    // configuration pays, as long as the message names the same one.
    const auto earned = PelvarPlayer::LocalStats().Coins - 3000;
    EXPECT_GT(earned, 0);
    EXPECT_THAT(TextOf("WatchAdMessage"), HasSubstr(std::to_string(earned) + " coins"));
    Tap({"WatchAdOk"});

    Driver.Wait(10);
    // The video can still be opened, but its reward can't be claimed. The player must get a popup
    // to close, and the back key must not stay locked after it.
    StopServer();
    watch();
    Tap({"PopUpOk"});
    EXPECT_EQ(BackManager::CanBackLocker(), 0);

    StartServer();
    // Gives the game time to find the server again before the next video.
    Driver.Wait(40);
    watch();
    Tap({"WatchAdOk"});
    Driver.Wait(10);
    // Closes the free-coins popup under the outcome. It is then opened afresh, and after two paid
    // videos it no longer offers another.
    Do("key escape");
    Driver.Wait(1);
    Tap({"WatchAdButton"});
    Do("until ExtraRewardsTitle");
    EXPECT_FALSE(Shows("ExtraRewardsWatchAd"));
}

TEST_F(HomeTest, AsksForARatingAtTheRightCountsUntilThePlayerAnswers) {
    struct Case {
        int Count;
        bool Won;
        bool Asks;
    };
    // The cases share one player and run in this order. A lost game asks at 10 and 30 but not at
    // 40, and a won one asks at 40 but not at 20 or 50. LaterButton is no answer, or the later
    // cases would not ask.
    for (const auto [count, won, asks] : {Case{10, false, true},
                                          {20, true, false},
                                          {30, false, true},
                                          {40, false, false},
                                          {40, true, true},
                                          {50, true, false}}) {
        StoredSettings::SetAPP_OPENED_COUNT(count);
        GameStatics::WonLastGame = won;
        ComeHomeAgain();
        ASSERT_EQ(Shows("RateUsButton"), asks) << count;
        // `asks` adds 1 when true: being asked at 10 leaves the count at 11, while 20 stays 20.
        // The prompt itself thus moves the count past the value that raised it.
        EXPECT_EQ(StoredSettings::APP_OPENED_COUNT(), count + asks);
        if (asks) Tap({"LaterButton"});
        EXPECT_EQ(BackManager::Count(), 0);
    }

    int pagesOpened = 0;
    const Object listener;
    Device::UrlOpened().Add(listener, [&](std::string_view) { ++pagesOpened; });
    StoredSettings::SetAPP_OPENED_COUNT(10);
    ComeHomeAgain();
    Tap({"RateUsButton"});
    EXPECT_EQ(pagesOpened, 1);
    // The table above was asked at 30 after a lost game and at 40 after a won one, and 10 has just
    // asked again. Now that RateUsButton has been pressed, the prompt stays away.
    StoredSettings::SetAPP_OPENED_COUNT(30);
    ComeHomeAgain();
    EXPECT_FALSE(Shows("RateUsButton"));
}

TEST_F(HomeTest, ReferralsAreAnnouncedOnceWithTheNameDrawnLiterally) {
    const std::string node = "ReferredUsers/" + PelvarPlayer::UserId();
    // The name looks like a markup tag. If it were taken as one, the parsed text would lack
    // "size=99>". The expected ending leaves out the opening bracket, so it does not depend on how
    // that is kept from starting a tag.
    Put("Users-V2/bot003/ProfileData/MiniProfile/DisplayName", "<size=99>Big");
    Put(node, {{"Value", {"bot003", "bot004", "bot005"}}});
    ComeHomeAgain();
    EXPECT_THAT(RichText::Parse(Find<Label>("PopUpMessage").Text()).Text,
                testing::EndsWith("size=99>Big\naccepted your game invitation!"));
    Tap({"PopUpOk"});
    Do("until RewardBox");
    // The server's list must be gone once the reward shows, or the next visit would announce the
    // same three players again.
    EXPECT_TRUE(Do("db get " + node)["value"].is_null());
}

class HomeEvent : public HomeTest {
protected:
    /// An event of the game data, with its pictures, that ends so long from now.
    void RunEventFor(std::int64_t milliseconds) {
        // The folder bears the EventId given below, which is how the pictures belong to the event.
        for (const char* picture : {"logo", "rules"}) {
            ASSERT_TRUE(base::WriteFileAtomically(
                ServerFolder() / "files/Events/Cup" / (picture + std::string(".png")),
                base::Picture(8, 8).EncodePng()));
        }
        // A changed copy replaces the whole object, so whoever still holds the earlier data keeps
        // it unaltered.
        auto data = std::make_shared<GameData>(GameStatics::Data());
        data->Events = {{.EventId = "Cup",
                         .EndDate = JDateTime::Now().AddMilliseconds(milliseconds),
                         .MinVersion = "0.0.1",
                         .MaxVersion = "9.0.0"}};
        GameStatics::Instance()->GameData = data;
    }
};

TEST_F(HomeEvent, AnEventCountsDownToZeroAndWhatIsStaleIsDropped) {
    RunEventFor(20'000);
    // Neither the event "Old" nor the table "no-such-table" exists in the data, so the return home
    // must clear both the event and the link, with its room.
    GameStatics::ActiveRewardEvent = Events{.EventId = "Old"};
    FirebaseDynamicLinksClient::Parameters = {.TierId = "no-such-table", .RoomId = "room"};

    ComeHomeAgain();
    EXPECT_FALSE(GameStatics::ActiveRewardEvent);
    EXPECT_THAT(FirebaseDynamicLinksClient::Parameters.RoomId, IsEmpty());
    // Of the 20 seconds some pass during the return, so anything from 10 to 19 is accepted.
    EXPECT_THAT(TextOf("EventTimer"), testing::MatchesRegex("00m 1[0-9]s"));
    // Longer than the event has left: the timer must stop at zero and not run on below it.
    Driver.Wait(30);
    EXPECT_EQ(TextOf("EventTimer"), "00m 00s");
}

TEST_F(HomeEvent, TheTimeLeftIsInTheUnitsOfEachLanguage) {
    // A moment after the start slightly less than four days remain, and whole units are rounded
    // down: 3 days and 23 hours, with the minutes left out.
    RunEventFor(4 * MillisecondsPerDay);
    const std::vector<std::pair<Language, std::string>> pills{
        {Language::Arabic, "\u200F3ي 23س"}, {Language::Hindi, "3दि 23घं"}, {Language::English, "3d 23h"}};
    for (const auto& [language, pill] : pills) {
        // Hindi is offered in place of Arabic where the device speaks it.
        if (language == Language::Hindi) Device::SetLanguage("hi");
        // The language is changed before the return, so that the timer is built with its units.
        // For Hindi the device's language must have been set first.
        LanguageSelector::ChangeLanguage(language);
        ComeHomeAgain();
        EXPECT_EQ(TextOf("EventTimer"), pill);
        Do("shot " + testing::TempDir() + "/event-pill-" +
           std::string(LanguageSelector::LanguageAbbriv[static_cast<int>(language)]) + ".png");
    }
}

TEST_F(HomeTest, EveryCallerForTheTopWinnersIsAnsweredAlsoWhenTheReadFails) {
    std::vector<std::string> answers;
    const auto askTwice = [&] {
        answers.clear();
        // Both calls are made before the game runs on, so the second one comes while the first is
        // still waiting for its read.
        for (int i = 0; i < 2; ++i) {
            Find<PVL_HomePanel>("HomePanel").FetchTopWinners([&](const std::vector<TopWinnerEntry>& winners) {
                // An answer is added even for an empty list, so "" means answered without winners,
                // and a caller who was never answered leaves the vector too short.
                answers.emplace_back();
                for (const TopWinnerEntry& winner : winners)
                    answers.back() += winner.UserId + winner.BundleId;
            });
        }
        Driver.Wait(1);
    };
    // Player b has 9 and a has 5, so b comes first. Each answer joins the id to the last field,
    // which gives "b1" and then "a2".
    Put("Leaderboards_V2/PreviousWeek/WeeklyCoins",
        {{"a", {"a", 5, "A", "", "2"}}, {"b", {"b", 9, "B", "", "1"}}});
    Do("net off");
    askTwice();
    EXPECT_THAT(answers, ElementsAre("", ""));
    Do("net on");
    Driver.Wait(5);
    // The empty lists from the failed read must not have been kept: the same panel asks again and
    // gets the winners.
    askTwice();
    EXPECT_THAT(answers, ElementsAre("b1a2", "b1a2"));
}

class Feed : public HomeTest {
protected:
    /// A new guest's daily gift is ready, and the feed has said so: each test starts with an empty feed.
    void SetUp() override {
        // The base brings the guest home first, as the list exists only there. If the assertion
        // below fails, the test body is not run.
        HomeTest::SetUp();
        ASSERT_EQ(Rows().size(), 1u);
        Tap({"NotificationButton", "ClearNotifications"});
        Driver.Wait(0.5);
    }

    static PVL_NotificationManager& Manager() { return *PVL_NotificationManager::Instance(); }

    static std::vector<std::string> Rows() {
        std::vector<std::string> texts;
        // The argument takes in inactive labels too, so the rows can be read while the list is
        // closed. They come in the list's own order, with the newest first.
        for (const Label* label : FindNode("NotificationRows")->GetAllInChildren<Label>(true)) {
            if (label->GetNode().Name == "NotificationText") texts.push_back(label->Text());
        }
        return texts;
    }

    // A hidden badge reads as an empty string, so one comparison checks both its number and
    // whether it shows.
    static std::string Badge() {
        const Node& badge = *FindNode("NotificationBadge");
        return badge.ActiveSelf() ? badge.GetInChildren<Label>()->Text() : "";
    }
};

TEST_F(Feed, ARowRunsItsActionAndGoesAndTheCounterStopsAtZero) {
    int taps = 0;
    Manager().AddNotification({.Text = {"plain"}});
    // Lets the first toast go, so that the one tapped below belongs to the gift.
    Driver.Wait(4);
    // As the daily gift's does, this action closes the list itself.
    Manager().AddNotification({.Text = {"gift"}, .Type = Kind::Gift, .OnClick = [&] {
                                   ++taps;
                                   PVL_NotificationsTab::Instance()->Hide();
                               }});
    // A tap on the toast dismisses it without running the action: `taps` is 1 at the end, from the
    // row. Both notifications still count as unread.
    Tap({"NotificationToast"});
    EXPECT_FALSE(Shows("NotificationToast"));
    EXPECT_EQ(Badge(), "2");

    Tap({"NotificationButton"});
    EXPECT_EQ(Badge(), "");
    // Lands on the gift's row, which is on top as the newer of the two.
    Driver.Press({260, 740});
    Driver.Release();
    Driver.Wait(0.5);
    EXPECT_EQ(taps, 1);
    EXPECT_THAT(Rows(), ElementsAre("plain"));
    Manager().AddNotification({.Text = {"invite"}, .Type = Kind::FriendlyInvite});
    // Opening the list had set the counter to 0. Had the gift's removal taken it to -1, the invite
    // would now bring it to 0 and not to 1.
    EXPECT_EQ(Badge(), "1");
    EXPECT_FALSE(Shows("NotificationToast"));

    Tap({"NotificationButton", "ClearNotifications", "NotificationButton"});
    EXPECT_TRUE(Shows("NoNotifications"));
    EXPECT_FALSE(Shows("ClearNotifications"));
    Tap({"ProfileTab"});
    EXPECT_FALSE(Shows("NotificationHolder"));
}

TEST_F(Feed, TheToastLeavesAnOpenPopupsTitleAndCloseButtonUncovered) {
    Tap({"NewsButton"});
    Do("until NewsClose 5");
    Manager().AddNotification({.Text = {"over the news"}});
    Driver.Wait(0.5);
    const driver::Json toast = Element("NotificationToast");
    // An element that is not shown comes back as null, which has no rect to read, hence the fatal
    // checks here and in the loop.
    ASSERT_FALSE(toast.is_null());
    // Its top plus its height. The title and the close button must begin at this line or below it.
    const int toastBottom = toast["rect"][1].get<int>() + toast["rect"][3].get<int>();
    for (const char* name : {"NewsTitle", "NewsClose"}) {
        const driver::Json covered = Element(name);
        ASSERT_FALSE(covered.is_null()) << name;
        EXPECT_LE(toastBottom, covered["rect"][1].get<int>()) << name;
    }
}

TEST_F(Feed, AToastAndABannerEachKeepABandOfTheirOwnWhicheverCameFirst) {
    // Pixels from the top left: x, y, width, height; none while it is not shown.
    const auto rect = [this](std::string_view name) {
        const driver::Json found = Element(name);
        return found.is_null() ? std::array<int, 4>{} : found["rect"].get<std::array<int, 4>>();
    };
    const auto apart = [&] {
        const auto toast = rect("NotificationToast"), banner = rect("SuccessBanner");
        // A hidden element has a rect of zeros, which would count as apart from anything below it.
        // The heights are therefore checked before the comparison.
        EXPECT_GT(toast[3], 0) << "the toast shows";
        EXPECT_GT(banner[3], 0) << "the banner shows";
        return toast[1] + toast[3] <= banner[1] || banner[1] + banner[3] <= toast[1];
    };
    const auto banner = [] {
        FeedbackManager::Instance()->ShowSuccess(Feedback::FeedbackType::Success,
                                                 Translation::Get("Gift-Sent"));
    };
    const auto message = [] { Manager().AddNotification({.Text = {"Omar: hello"}}); };

    banner();
    Driver.Wait(0.6);
    // Where the banner stands with no toast about, kept for the comparison at the end.
    const auto alone = rect("SuccessBanner");
    Driver.Wait(4);
    message();
    // Shorter than a toast stays up, so the two are on the screen together. The second half does
    // the same in the other order.
    Driver.Wait(0.3);
    banner();
    Driver.Wait(0.6);
    EXPECT_TRUE(apart()) << "a banner over the toast";
    Driver.Wait(4);

    banner();
    Driver.Wait(0.3);
    message();
    Driver.Wait(0.6);
    EXPECT_TRUE(apart()) << "a toast under the banner";
    Driver.Wait(4);

    banner();
    Driver.Wait(0.6);
    // Neither meeting may leave the banner shifted once both have gone.
    EXPECT_EQ(rect("SuccessBanner")[1], alone[1]) << "the bands are free again";
}

TEST_F(Feed, TheBackKeyClosesTheOpenListAndNothingMore) {
    Tap({"NotificationButton"});
    Driver.Wait(0.5);
    Do("key escape");
    Driver.Wait(0.5);
    EXPECT_FALSE(Shows("NotificationHolder"));
    EXPECT_FALSE(Shows("PopUpAccept")) << "no offer to quit";

    // Closed otherwise, it leaves nothing on the stack for the key.
    Tap({"NotificationButton"});
    // Falls outside the list, which closes it without the back key.
    Driver.Press({260, 200});
    Driver.Release();
    Driver.Wait(0.5);
    EXPECT_FALSE(Shows("NotificationHolder"));
    // However the list is closed, its entry must leave the stack with it. One left behind would
    // use up the next press of the back key on a list that is no longer open.
    EXPECT_EQ(BackManager::Count(), 0);
    Tap({"NotificationButton", "ProfileTab"});
    EXPECT_FALSE(Shows("NotificationHolder"));
    EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(Feed, PushesDuringAMatchWaitForTheHomeScreen) {
    // Hands the message straight to the game's handler, with no push service between.
    const auto push = [](const char* body, std::map<std::string, std::string> data) {
        CloudMessaging::OnMessageRecieved({body, std::move(data)});
    };
    push("at home", {{"Type", "OnlineFriend"}, {"otherUserId", "bot001"}});
    Tap({"PlayLocal"});
    Driver.Wait(5);
    // The profile is cut off after its first bracket and can't be parsed. It must leave no row and
    // not keep the next pushes from being handled.
    push("damaged", {{"Type", "New-Friend"}, {"FriendProfile", "{"}});
    push("accepted", {{"Type", "New-Friend"}, {"FriendProfile", R"({"Profile": {"UserId": "bot002"}})"}});
    push("online", {{"Type", "OnlineFriend"}, {"otherUserId", "bot001"}});
    // The new friend counts at once, during the match. Only the row waits for the home screen.
    EXPECT_EQ(PelvarPlayer::LocalStats().Friends, 1);
    Driver.Wait(1);

    PhotonManager::LeaveAndDisconnect();
    ComeHomeAgain();
    // Exactly the two sound pushes of the match appear, the later one first.
    EXPECT_THAT(Rows(), ElementsAre("online", "accepted"));
    EXPECT_EQ(Badge(), "2");
}

TEST_F(HomeTest, ClosingTheSideMenuLeavesTheWayBackOfWhatOpenedAfterIt) {
    Do("tap MenuButton");
    Do("until MenuClose");
    bool wentBack = false;
    // This entry lies above the menu's own. Closing the menu must take out its own entry and not
    // the topmost, or the back key would no longer reach this one.
    BackManager::RegisterBack([&] { wentBack = true; });
    Do("tap MenuClose");
    Do("key escape");
    Do("wait 1");
    EXPECT_TRUE(wentBack);
    EXPECT_EQ(BackManager::Count(), 0);
}

}  // namespace

}  // namespace Pelvar
