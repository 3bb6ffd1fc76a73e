#pragma once

#include <vector>

#include "game/match/bot/Shot.h"

namespace Pelvar {

/// Picks a bot's shot.
class PelvarAiManager : public Component {
public:
    bool CanceledCalculateAi = false;
    bool CalculatingAi = false;
    std::vector<Shot> ShotsInfos;
    Shot BestShotInfo;
    Event<Shot> EndCalculateAi;

    /// Raises `EndCalculateAi` before it returns, unless there is no shot or the game is paused.
    /// `randomDifficulty` spoils the aim a little in two requests of three.
    void CalculateAi(Vec2 sliderLimitFirst, Vec2 sliderLimitSecond, bool isHorizontal, bool randomDifficulty);
    void CallEndCalculateAi();
    void CancelCalculateAi();
};

}  // namespace Pelvar
