#pragma once

#include <array>

#include "engine/gui/Widgets.h"
#include "game/modes/leaderboards/LeaderImagedObject.h"
#include "game/modes/leaderboards/LeaderboardEntry.h"
#include "protocol/tree/Boards.h"

namespace Pelvar {

/// The leaderboards tab: a podium and a list for one of four boards, and a bar that stands in for the
/// player's own row while that is out of view. Each board is loaded once for each home scene.
class PVL_LeaderboardPanel final : public Component {
public:
    static constexpr const char* lb_path_WEEKLY_COINS = protocol::tree::boards::WeeklyCoins;
    static constexpr const char* lb_path_WEEKLY_WINS = protocol::tree::boards::WeeklyWins;
    static constexpr const char* lb_path_ALL_TIME_WINNING_STREAKS = protocol::tree::boards::AllTimeStreaks;
    static constexpr const char* lb_path_ALL_TIME_COINS = protocol::tree::boards::AllTimeCoins;

    /// Of the signed-in player's region.
    static std::string GetLeaderboardRoot();

    /// Makes the rows and loads the boards.
    void Init();
    void NavToMyEntry();
    /// Once the golden board is known to have entries.
    void ShowGoldenButton(bool shown);

    void OnEnable() override;
    void Update() override;

private:
    static constexpr int BASIC_ENTRY_POOL_COUNT = 27;
    static constexpr int LEADER_ENTRY_POOL_COUNT = 3;
    static constexpr int PlacesShown = LEADER_ENTRY_POOL_COUNT + BASIC_ENTRY_POOL_COUNT;

    struct Board {
        const char* Name;
        const char* TitleKey;
        Element<engine::Toggle> Toggle;
        std::vector<LeaderBoardEntry> Entries;
        ListStates::State State = ListStates::State::Loading;
    };

    void Load(Board& board);
    void Fetch(Board& board);
    void Fill(Board& board, std::vector<LeaderBoardEntry> entries);
    void SetState(Board& board, ListStates::State state);
    void Show(Board& board);
    /// Empties the list.
    void LeaderBoardTypeToggle();
    Step GenerateLeadBoard(std::vector<LeaderBoardEntry> entries);
    void PlaceMyEntry(int place, LeaderBoardEntry entry);
    void MoveMyPermEntry();

    /// The first is shown whenever the tab opens.
    std::array<Board, 4> _boards{{
        {lb_path_WEEKLY_COINS, "Board-Weekly-Coins", {this, "WeeklyCoinsToggle"}},
        {lb_path_WEEKLY_WINS, "Board-Weekly-Wins", {this, "WeeklyWinsToggle"}},
        {lb_path_ALL_TIME_WINNING_STREAKS, "Board-All-Time-Streaks", {this, "AllTimeWinsToggle"}},
        {lb_path_ALL_TIME_COINS, "Board-All-Time-Coins", {this, "AllTimeCoinsToggle"}},
    }};
    Element<Label> LeaderBoardTitle{this, "LeaderBoardTitle"};
    Element<Node> _podium{this, "Podium"};
    Elements<LeaderImagedObject> _podiumCards{this, "FirstPlace SecondPlace ThirdPlace"};
    Element<Node> GlowRectTransform{this, "PodiumGlow"};
    Element<Node> EntriesParent{this, "BoardRows"};
    Element<ScrollView> ScrollRect{this, "BoardList"};
    Element<ListStates> _states{this, "BoardList"};
    Element<Node> MyPermEntry{this, "MyPlace"};
    Element<Button> PermEntryButton{this, "MyPlace"};
    Element<Label> PermPlace{this, "PermPlace"};
    Element<Label> PermName{this, "PermName"};
    Element<Button> GoldenLeaderButton{this, "GoldenLeaderButton"};

    ObjectPooler<LeaderboardEntry> _leaderBoardEntryPool;
    Ref<LeaderboardEntry> _basicLocalEntry;
    /// The own row, while it is in the list.
    Ref<Node> MyEntryRect;
    int NotPooledObjectsCount = 0;
    Board* _shown = nullptr;
    Job _building;
};

}  // namespace Pelvar
