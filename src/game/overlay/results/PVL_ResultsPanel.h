#pragma once

#include <cstdint>

#include "engine/core/Screen.h"
#include "game/overlay/results/PVL_ResultPanelElement.h"
#include "game/overlay/results/ResultsPanelRewardeds.h"
#include "protocol/functions/Rewards.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

/// Where every match ends. It leaves the room, has a paid win recorded, shows the scores and may offer a
/// bonus for watching a video.
class PVL_ResultsPanel : public Component {
public:
    /// How the content suits a screen's shape: smaller and lower on a broad screen, as it is on a tall one.
    struct ShapeFit {
        float Scale = 1;
        /// Above the content.
        float TopPadding = 0;
        /// How far the continue button moves down.
        float ButtonDrop = 0;
    };
    /// `shape` is height over width.
    static ShapeFit FitFor(float shape);

    /// Also while it is hidden. False outside the gameplay scene.
    static Ref<PVL_ResultsPanel> Instance();

    /// Only the first call of a match counts.
    /// Opens on the match's word that it is over, or that its tournament closes.
    static void ConnectToMatch();

    void Show();
    /// Ends the match as a win for the local player, whatever the scores.
    void ShowAutomaticWin();

    /// `watchAdCallback` makes the offer, and is run only if one is due.
    void ShowWin(const Action& watchAdCallback = {}, std::int64_t coin = 0) {
        ShowOutcome(true, watchAdCallback, coin);
    }
    void ShowLose(const Action& watchAdCallback = {}) { ShowOutcome(false, watchAdCallback, 0); }
    /// Has the win recorded and paid, then shows it.
    void ShowWinPanel();
    /// Report a tournament match with the server, then show it.
    void ShowTournamentWinPanel() { ShowTournamentResult(true); }
    void ShowTournamentLosePanel() { ShowTournamentResult(false); }
    /// Ends a tournament match by the scores in hand.
    void ForceFinishTournamentGame();
    void ExitGame();

    void Awake() override;

private:
    using Seats = std::vector<const PVL_PlayerInfoUI*>;

    static bool EndMatch();
    void OnWinNotRecorded(int code);
    void ShowTournamentResult(bool won);
    void OnTournamentResultNotRecorded(bool won);
    void ShowOutcome(bool won, const Action& watchAdCallback, std::int64_t coin);
    void ShowPuckCounts() const;
    void Enter() const;

    // The rows.
    void ShowRows(bool won) const;
    void ShowTeams(Seats others, bool won) const;
    void ShowFreeForAll(const Seats& others, bool won) const;

    // The bonus.
    static bool ShouldShowAdButton();
    Step WatchAd(bool won, PVL_Tier tier);
    void DoubleCoins(const std::string& tierId, int tierReward) {
        Claim(protocol::functions::ClaimReward::DoubleCoins, tierId, tierReward);
    }
    void MinimizeLosses(const std::string& tierId) {
        Claim(protocol::functions::ClaimReward::MinimizeLosses, tierId, 0);
    }
    void Claim(const std::string& rewardId, const std::string& tierId, int oldValue);
    void AfterRewarded(int oldValue, int rewardValue) const;

    Element<Node> Scalar{this, "Scalar"};
    Element<Column> ScoresVerticalGroup{this, "ScoresVerticalGroup"};
    Element<CanvasGroup> _fader{this, "."};
    Element<Node> _winLook{this, "ResultsWin"};
    Element<Node> _loseLook{this, "ResultsLose"};
    Element<Label> _winTitle{this, "WinTitle"};
    Element<Label> _loseTitle{this, "LoseTitle"};
    Element<Button> ContinueButton{this, "ResultsContinue"};
    Element<Image> _playerAvatar{this, "ResultsAvatar"};
    Element<Label> _whitePucks{this, "WhitePuckCount"};
    Element<Label> _blackPucks{this, "BlackPuckCount"};
    Element<Label> _redPucks{this, "RedPuckCount"};
    /// Its parent is the coins line.
    Element<Label> _coins{this, "ResultsCoins"};

    Element<PVL_ResultPanelElement> CurrentPlayer{this, "CurrentPlayer"};
    /// In a free-for-all, the best of the others.
    Element<PVL_ResultPanelElement> Teammate{this, "Teammate"};
    Element<PVL_ResultPanelElement> EnemyOne{this, "EnemyOne"};
    Element<PVL_ResultPanelElement> EnemyTwo{this, "EnemyTwo"};
    Element<Node> MyTeamSeperator{this, "MyTeamSeperator"};
    Element<Label> MyTeamScore{this, "MyTeamScore"};
    Element<Label> EnemyTeamScore{this, "EnemyTeamScore"};
    Element<ResultsPanelRewardeds> ResultsPanelRewarded{this, "BonusBox"};

    static constexpr int _automaticRetryThreshold = 5;
    int _automaticRetryCount = 0;
    std::optional<std::int64_t> _coinsBeforeWin;
    const ShapeFit _fit = FitFor(Screen::Shape);
};

}  // namespace Pelvar
