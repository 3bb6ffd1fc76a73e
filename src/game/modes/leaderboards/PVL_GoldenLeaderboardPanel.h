#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/modes/leaderboards/LeaderboardEntry.h"
#include "game/ui/layers/PVL_LevelTwoPanel.h"

namespace Pelvar {

/// One week's golden leader: the first of a week's coins board, when the week was closed.
struct GoldenLeaderBoardEntry {
    std::string UserId;
    JDateTime Timestamp;
    std::string DisplayName;
    std::string AvatarUrl;
};

/// The golden leaders, newest first: the newest on a card of its own, the others in rows that say how many
/// weeks ago they won. The leaderboards tab loads it once for each home scene and opens it.
class PVL_GoldenLeaderboardPanel final : public PVL_LevelTwoPanel {
public:
    static constexpr int EntriesRead = 25;

    std::vector<GoldenLeaderBoardEntry> GoldenLeaderEntries;

    void Init();
    void FetchGoldenLeaderBoard();
    void LeaderBoardReset();
    void GenerateLeaderBoard(std::vector<GoldenLeaderBoardEntry> entries);

    void OnEnable() override;
    void Update() override;

private:
    Step Build(std::vector<GoldenLeaderBoardEntry> entries);

    Element<LeaderboardEntry> ThisWeekEntry{this, "GoldenThisWeek"};
    Element<Node> EntriesParent{this, "GoldenRows"};
    Element<Node> GlowRectTransform{this, "GoldenGlow"};
    ObjectPooler<LeaderboardEntry> _goldenLeaderBoardEntryPool;
    ObjectPooler<LeaderboardEntry> _goldenLeaderBoardLocalEntryPool;
    Job _building;
    bool _initialized = false;
};

}  // namespace Pelvar
