#pragma once

#include <optional>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/modes/leaderboards/LeaderboardEntry.h"
#include "game/ui/back/BackLock.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/Events.h"

namespace Pelvar {

/// The popup of a timed event: its rules and prizes, its board with a countdown, and, once it has ended, the
/// player's final place with the prize for the first three.
class PVL_EventLeaderboard final : public PVL_LevelThreePanel {
public:
    enum class Panel { Leaderboard = 0, Rules = 1 };

    static constexpr int MAX_LEADERBOARD_ENTRIES = 30;
    static constexpr int LEADER_ENTRY_POOL_COUNT = 3;

    /// Set by the home screen from the event's pictures.
    Sprite ActiveEventLogo;
    Sprite ActiveEventRules;
    Sprite RewardEventLogo;

    /// The running event's board, with its rules at the first opening on this device. It closes by the back
    /// key, its close button and the dimmer, from wherever it was opened.
    void ShowActiveEvent();
    /// Reads the running event's board again.
    void FetchLeaderboard();
    /// The ended event's final place. The back key does nothing until its button is pressed.
    void ShowReward();
    void SwitchPanels(Panel panel);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void FillList(std::vector<LeaderBoardEntry> entries);
    void TryFetchLocalEntry(int place);
    void ShowRules(const Events& event);
    void EventCounter();
    Step CountDown(JDateTime end);
    /// Calls back with the place, or nothing when the board could not be read.
    void FetchRewardLeaderboard(std::function<void(std::optional<int>)> onPlace);
    void ShowPlace(std::optional<int> place);
    void OnRewardButton();
    void Claim(const Events& event);
    void ShowAlreadyClaimed();
    static void MarkRewardSeen(const Events& event);

    Element<Node> LeaderboardRulesHolder{this, "EventRulesPage"};
    Element<Node> LeaderboardScrollHolder{this, "EventBoardPage"};
    Element<Node> LeaderboardRewardHolder{this, "EventRewardPage"};
    Element<Image> LogoImage{this, "EventLogoImage"};
    Element<Image> RulesImage{this, "EventRulesImage"};
    Element<Label> RulesText{this, "EventRulesText"};
    Element<Node> PrizeRows{this, "EventPrizes"};
    Element<Button> RulesButton{this, "EventRulesButton"};
    Element<Button> GotItButton{this, "EventGotIt"};
    Element<Button> CloseButton{this, "EventLeaderboardClose"};
    Element<Label> Timer{this, "EventTimer"};
    Element<ListStates> _states{this, "EventList"};
    Element<Node> EntriesParent{this, "EventRows"};
    Element<LeaderboardEntry> MyPermEntry{this, "EventMyPlace"};
    Element<Node> RewardLoading{this, "EventRewardLoading"};
    Element<Node> RewardPlayerHolder{this, "EventRewardPlayer"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "EventRewardPicture"};
    Element<Label> PlayerPlace{this, "EventRewardPlace"};
    Element<Label> PlayerName{this, "EventRewardName"};
    Element<Button> RewardButton{this, "EventRewardButton"};
    Element<Label> RewardButtonText{this, "EventRewardButtonText"};
    Element<Node> Won{this, "EventWon"};
    Element<Node> Lost{this, "EventLost"};

    std::vector<LeaderBoardEntry> leaderboardData;
    ObjectPooler<LeaderboardEntry> _leaderboardEntryPool;
    ObjectPooler<LeaderboardEntry> _leaderEntryPool;
    bool initialized = false;
    Job _countDown;
    bool _wonReward = false;
    /// Whether the final place was read, so that a failed read is not taken for a loss.
    bool _placeKnown = false;
    bool _claiming = false;
    /// Held while the reward page is open.
    BackLock _rewardLock;
};

}  // namespace Pelvar
