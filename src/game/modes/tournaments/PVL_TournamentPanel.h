/*
 * The match tab, standings and info tab of one selected tournament meet here, each bound to parts
 * of the layout by name. Separate fetch methods ask for the lobby's, the player's, the reward
 * tier's and the standings' data, and RefreshUI puts the tournament's state on the match tab.
 * Rules, links and prizes are left to TournamentInfoTab, and colours to PVL_TournamentUIColors.
 */
#pragma once

#include <vector>

#include "game/ui/layers/PVL_LevelTwoPanel.h"
#include "records/Tournaments.h"

namespace Pelvar {

// Declared only by name, since this header uses them just as template arguments; a source file
// that calls their methods includes their own headers.
class PVL_TournamentLeaderboard;
class PVL_TournamentUIColors;
class TournamentInfoTab;
class TournamentPrizeTiers;

/// The lobby of the selected tournament: registration, or the player's score, matches left, countdown and
/// Ready; the standings; and the rules, provider and prizes with the claim of a finished tournament.
class PVL_TournamentPanel final : public PVL_LevelTwoPanel {
public:
    static constexpr int StandingsShown = 21;

    /// Lets the tournament's room refresh and open the lobby.
    static void ConnectToRoom();

    /// When the panel has slid in.
    void InitLobby();
    /// Sets every block of the match tab from the tournament's state.
    void RefreshUI();
    void FetchLobbyStats();
    void FetchPlayerStats();
    void FetchRewardTier();
    void FetchLeaderboards();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Hands out a plain pointer, so the caller gets no share in the tournament's ownership.
    TournamentInfo* Tournament() const;
    void SwitchTab();
    Step CountDown();
    void CheckVIPEligibility();
    void UserInformationPopup();
    void EntryFeePopup();
    void TournamentRegistration();

    // The text is the link to the layout: a part renamed there must be renamed here as well.
    Element<Label> Title{this, "TournamentLobbyTitle"};
    Element<Node> Banner{this, "TournamentBanner"};
    Element<Image> GraphicBackdrop{this, "TournamentBackdrop"};
    // Bound to the same name as InfoContent below: this one reaches the tab's component, the other
    // the node that holds it.
    Element<TournamentInfoTab> InfoTab{this, "InfoContent"};
    Element<PVL_TournamentUIColors> UIColors{this, "."};
    Element<Node> FormHolder{this, "TournamentForm"};
    Element<InputField> NameInput{this, "TournamentNameInput"};
    Element<InputField> PhoneInput{this, "TournamentPhoneInput"};
    Element<InputField> EmailInput{this, "TournamentEmailInput"};
    Element<Toggle> MatchToggle{this, "MatchToggle"};
    Element<Toggle> LeaderboardAllToggle{this, "LeaderboardAllToggle"};
    Element<Toggle> InfoToggle{this, "InfoToggle"};
    Element<Node> MatchContent{this, "MatchContent"};
    Element<Node> LeaderboardAllContent{this, "LeaderboardAllContent"};
    Element<Node> InfoContent{this, "InfoContent"};
    Element<Node> StandingsRows{this, "StandingsRows"};
    Element<Node> NoStandings{this, "NoStandings"};
    Element<Node> CountHolder{this, "RegisteredHolder"};
    Element<Label> RegisteredPlayers{this, "RegisteredPlayers"};
    Element<Node> MatchesAndScoreHolder{this, "MatchesAndScoreHolder"};
    Element<Node> MatchesHolder{this, "MatchesHolder"};
    Element<Label> MatchesRemainingText{this, "MatchesRemainingText"};
    Element<Node> TargetScoreHolder{this, "TargetScoreHolder"};
    Element<Label> TargetScoreText{this, "TargetScoreText"};
    Element<Label> ScoreText{this, "ScoreText"};
    Element<Node> FeaturesHolder{this, "MatchFeatures"};
    Element<Node> VipImage{this, "MatchVipBadge"};
    Element<Node> VoiceImage{this, "MatchVoiceBadge"};
    Element<Node> FeesHolder{this, "MatchFee"};
    Element<Label> FeesText{this, "MatchFeeText"};
    Element<Node> PrizesHolder{this, "MatchPrizes"};
    Element<Image> RewardsImage{this, "MatchPrizesImage"};
    // The same component type that the info tab uses for its own tiers.
    Element<TournamentPrizeTiers> PrizeTiers{this, "MatchPrizeTiers"};
    Element<Node> TimerHolder{this, "TimerHolder"};
    Element<Label> RoundText{this, "RoundText"};
    Element<Label> TimerText{this, "TimerText"};
    Element<Label> StatusText{this, "TournamentStatusText"};
    Element<Node> RegisterButtonHolder{this, "RegisterButtonHolder"};
    // PVL_TournamentUIColors binds this name and ReadyButton too, as images to paint, so a rename
    // in the layout touches both classes.
    Element<Button> RegisterButton{this, "RegisterButton"};
    Element<Node> ReadyButtonHolder{this, "ReadyButtonHolder"};
    Element<Button> ReadyButton{this, "ReadyButton"};

    std::vector<Ref<PVL_TournamentLeaderboard>> _standings;
    // Kept apart from _lobbyStats, so that either job can be replaced or stopped without touching
    // the other.
    Job countdown;
    Job _lobbyStats;
};

}  // namespace Pelvar
