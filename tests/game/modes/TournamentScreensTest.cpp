// The tournament list and lobby on the home screen, with tournaments made here.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/GameTest.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/tournaments/PVL_TournamentPanel.h"
#include "game/modes/tournaments/PVL_TournamentPrizePanel.h"
#include "game/modes/tournaments/PVL_TournamentsPanel.h"
#include "game/online/tournaments/TournamentPhotonHandler.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/LanguageSelector.h"

namespace Pelvar {
namespace {

using Handler = TournamentPhotonHandler;

TournamentInfo MakeTournament(std::int64_t startsInMs, std::int64_t endsInMs) {
    TournamentInfo tournament;
    tournament.TournamentId = "autumn-cup";
    const JDateTime now = JDateTime::Now();
    tournament.LobbyStats = {.StartDate = now.AddMilliseconds(startsInMs),
                             .EndDate = now.AddMilliseconds(endsInMs),
                             .RegisteredPlayerCount = 37,
                             .MaximumPlayerCount = 100};
    tournament.Data.EntryFee = 25000;
    tournament.Data.IsVoiceActivated = true;
    tournament.Data.RulesEn = {"Win as many matches as you can", "Each win scores one point"};
    tournament.Data.RulesAr = {"اربح أكبر عدد من المباريات"};
    tournament.Data.Social.Facebook = "https://example.org/cup";
    tournament.Data.Social.Twitter = "file:///etc/passwd";
    tournament.Data.Colors.MainFirst = "#F1AC09";
    return tournament;
}

class TournamentScreens : public GameTest {
protected:
    TournamentScreens() {
        Driver.StartGame();
        Flow("home");
    }

    void OpenLobby(TournamentInfo tournament) {
        MatchInHand& state = *MatchInHand::Instance();
        state.SelectedTournament = std::make_shared<TournamentInfo>(std::move(tournament));
        state.GameMode = MatchInHand::OnlineGameMode::Tournament;
        PVL_TournamentPanel& lobby = *PVL_LevelTwoParent::Instance()->TournamentPanel;
        if (!lobby.IsShowing()) lobby.Show([&lobby] { lobby.InitLobby(); });
        lobby.RefreshUI();
        Do("wait 1.5");
    }
};

TEST_F(TournamentScreens, TheLobbyShowsEachPhaseAndEveryBlockComesBackForTheNextTournament) {
    OpenLobby(MakeTournament(3'600'000, 7'200'000));
    EXPECT_EQ(TextOf("RegisteredPlayers"), "37/100");
    EXPECT_TRUE(Shows("RegisterButton"));
    EXPECT_TRUE(Shows("MatchFeeText"));
    EXPECT_FALSE(Shows("ReadyButton"));
    // Each read of the lobby redraws it, and the countdown fills the timer a few frames later.
    for (int look = 0; look < 10 && TextOf("TimerText").empty(); ++look) Do("wait 0.2");
    EXPECT_THAT(TextOf("TimerText"), testing::StartsWith("59m"));
    Do("shot " + std::string(testing::TempDir()) + "tournament-register.png");

    // A finished one hides the match tab and the count, and opens on the info tab.
    Do("key escape");
    Do("wait 1");
    Handler::PlayerStats = TournamentPlayerStats{.MatchesEntered = 2, .Score = 6};
    OpenLobby(MakeTournament(-7'200'000, -1000));
    EXPECT_FALSE(Shows("MatchToggle"));
    EXPECT_FALSE(Shows("RegisteredPlayers"));
    EXPECT_TRUE(Shows("InfoContent"));
    EXPECT_TRUE(Shows("ProviderFacebook") || !Shows("ProviderDataHolder"));
    EXPECT_FALSE(Shows("ProviderTwitter"));

    // The next, running tournament shows them again, with the Ready button.
    Do("key escape");
    Do("wait 1");
    OpenLobby(MakeTournament(-1000, 7'200'000));
    EXPECT_TRUE(Shows("MatchToggle"));
    EXPECT_EQ(TextOf("RegisteredPlayers"), "37/100");
    EXPECT_TRUE(Shows("ReadyButton"));
    EXPECT_EQ(TextOf("ScoreText"), "6");
    Handler::IsReady = true;
    PVL_LevelTwoParent::Instance()->TournamentPanel->RefreshUI();
    Do("wait 0.3");
    EXPECT_FALSE(Shows("ReadyButton"));
    EXPECT_EQ(TextOf("TournamentStatusText"), "Preparing Your Next Match");
    Handler::IsReady = false;
}

TEST_F(TournamentScreens, AFewPrizesStandInTheMiddleUnderTheTitle) {
    OpenLobby(MakeTournament(-7'200'000, -1000));
    auto* prizes = FindObject<PVL_TournamentPrizePanel>(true);
    ASSERT_NE(prizes, nullptr);
    for (const int count : {1, 2, 3}) {
        RewardTier tier;
        for (int prize = 0; prize < count; ++prize) tier.Prizes.push_back({.Id = "Coins", .Amount = 100});
        prizes->Show(tier);
        Do("until TournamentPrizeContinue 3");
        // The prizes fade in one after the other.
        Do("wait 1");
        double middles = 0;
        int rows = 0;
        const driver::Json tree = Do("tree");
        for (const auto& node : tree["nodes"]) {
            if (node["name"] != "PrizeCoinsAmount") continue;
            middles += node["rect"][0].get<double>() + node["rect"][2].get<double>() / 2;
            ++rows;
        }
        ASSERT_EQ(rows, count);
        const driver::Json button = Element("TournamentPrizeContinue");
        const double middle = button["rect"][0].get<double>() + button["rect"][2].get<double>() / 2;
        EXPECT_NEAR(middles / rows, middle, 1.5) << count << " prizes";
        Do("tap TournamentPrizeContinue");
        Do("wait 0.5");
    }
}

TEST_F(TournamentScreens, AFormWithAShortNameFlashesAndAsksNothing) {
    TournamentInfo tournament = MakeTournament(3'600'000, 7'200'000);
    tournament.Data.RequireUserData = true;
    OpenLobby(tournament);
    ASSERT_TRUE(Shows("TournamentNameInput"));
    Do("tap TournamentNameInput");
    Do("type Nadi");
    Do("tap TournamentPhoneInput");
    Do("type 123456789");
    Do("tap TournamentEmailInput");
    Do("type nadia@example.org");
    Do("tap RegisterButton");
    Do("wait 0.6");
    EXPECT_FALSE(Shows("PopUpAccept"));

    Do("tap TournamentNameInput");
    Do("type a");
    Do("tap RegisterButton");
    Do("until PopUpAccept 3");
    Do("tap PopUpAccept");
    // Then the fee is confirmed.
    Do("until PopUpAccept 3");
    EXPECT_THAT(Do("tree").dump(), testing::HasSubstr("25k"));
}

TEST_F(TournamentScreens, TheListHasAButtonForEachTournamentAndCountsDownToTheStart) {
    PVL_TournamentsPanel& list = *PVL_LevelTwoParent::Instance()->TournamentsPanel;
    list.Show();
    // The server's own tournament comes first; these take its place.
    Do("until TournamentJoin 10");
    TournamentsInfo info;
    info.Tournaments = {MakeTournament(3'600'000, 7'200'000), MakeTournament(-1000, 7'200'000)};
    list.InitializeTournaments(info);
    Do("wait 1");
    ASSERT_EQ(list.TournamentButtons.size(), 2u);
    const driver::Json tree = Do("tree");
    int timers = 0;
    int names = 0;
    for (const auto& node : tree["nodes"]) {
        timers += node["name"] == "TournamentTimer";
        names += node["name"] == "TournamentName" && node["text"] == "autumn-cup";
    }
    EXPECT_EQ(timers, 1);
    EXPECT_EQ(names, 2);
    Do("shot " + std::string(testing::TempDir()) + "tournament-list.png");
}

// The server's own cup, with the pictures that it paints and three prize tiers.
TEST_F(TournamentScreens, TheLobbyNamesItsCupAndItsPrizesAndItsPictureLiesUnderNoText) {
    Do("tap TournamentButton");
    Do("until TournamentJoin 10");
    Do("tap TournamentJoin");
    Do("until RegisteredPlayers 10");
    Do("until TournamentBackdrop 10");
    EXPECT_EQ(TextOf("TournamentLobbyTitle"), "Winter Cup");
    // The way in needs no scrolling.
    EXPECT_TRUE(Shows("RegisterButton"));

    const PVL_TournamentPanel& lobby = *PVL_LevelTwoParent::Instance()->TournamentPanel;
    // Below the way in, where the player scrolls to them.
    std::vector<std::string> amounts;
    std::vector<std::string> tiers;
    for (const Label* label : lobby.GetNode().Find("MatchPrizeTiers")->GetAllInChildren<Label>()) {
        (label->GetNode().Name == "PrizeChipAmount" ? amounts : tiers).push_back(label->Text());
    }
    EXPECT_THAT(amounts, testing::ElementsAre("20k", "7 Days", "Permanent", "5000", "7 Days", "1000"));
    EXPECT_THAT(tiers, testing::ElementsAre("One player", "15+ points", "Up to 3 players", "9+ points",
                                            "Every player", "3+ points"));

    const Node& backdrop = *lobby.GetNode().Find("TournamentBackdrop");
    ASSERT_TRUE(backdrop.ActiveInHierarchy());
    for (const Label* label : lobby.GetNode().GetAllInChildren<Label>()) {
        if (label->Text().empty() || !label->GetNode().ActiveInHierarchy()) continue;
        EXPECT_TRUE(label->GetNode().WorldRect().Intersection(backdrop.WorldRect()).IsEmpty())
            << label->GetNode().Path() << ": " << label->Text();
    }
}

TEST_F(TournamentScreens, AJoinTappedWhileTheLobbyLeavesIsIgnoredAndLeavesNoLoadingBehind) {
    // Joined while the list still slides in, which keeps the list open under the lobby.
    Do("tap TournamentButton");
    Do("wait 0.1");
    Do("tap TournamentJoin");
    Do("until RegisteredPlayers 10");
    // The lobby slides away and uncovers the list; its close disconnects once it is gone.
    Do("key escape");
    Do("wait 0.2");
    Do("tap TournamentJoin");
    Do("wait 3");
    EXPECT_FALSE(Shows("LoadingPanel"));
    // Once it has gone, the same button opens the lobby again.
    Do("tap TournamentJoin");
    Do("until RegisteredPlayers 10");
    EXPECT_FALSE(Shows("LoadingPanel"));
}

TEST_F(TournamentScreens, ALobbyJoinedAgainWhileItLeavesTakesTheLoadingPanelAway) {
    OpenLobby(MakeTournament(3'600'000, 7'200'000));
    Do("key escape");
    Do("wait 0.1");
    // As a join that came through while the lobby slid away: it cannot open again, and must not leave the
    // loading panel and the back key's lock behind.
    GenericPopUp::ShowLoading();
    Handler::OpenLobby([] {});
    Do("wait 2");
    EXPECT_FALSE(Shows("LoadingPanel"));
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

}  // namespace
}  // namespace Pelvar
