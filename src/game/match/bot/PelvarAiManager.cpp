/*
 * Turns a request into at most one shot: it has the candidates ranked, takes the first, sometimes
 * shifts its aim, and hands it to the listeners within the same call.
 */
#include "game/match/bot/PelvarAiManager.h"

#include "engine/core/Random.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/bot/PuckAiCalculator.h"
#include "game/match/driver/GameManager.h"

namespace Pelvar {

void PelvarAiManager::CalculateAi(Vec2 sliderLimitFirst, Vec2 sliderLimitSecond, bool isHorizontal,
                                  bool randomDifficulty) {
    // A request made during another one or during a pause is dropped without raising the event.
    if (CalculatingAi || MatchInHand::Instance()->IsPaused) return;
    GameStatics::GeneralDebugLogger.Log("[PelvarAiManager]: CalculateAI");
    CanceledCalculateAi = false;
    CalculatingAi = true;

    const GameManager& match = *GameManager::Instance();
    PuckAiCalculator::Calculate(match.Holes(), match.RemainingPucks(), sliderLimitFirst, sliderLimitSecond,
                                isHorizontal, ShotsInfos);
    // The event is not raised here either, so the busy flag has to be cleared on this path too.
    if (ShotsInfos.empty()) {
        CalculatingAi = false;
        return;
    }

    BestShotInfo = ShotsInfos.front();
    // The draw gives 0, 1 or 2, and anything but 0 moves the aim point by up to 0.5 on each axis.
    if (randomDifficulty && Random::Range(0, 3) != 0) {
        BestShotInfo.MissShot({Random::Range(0.0f, 0.5f), Random::Range(0.0f, 0.5f)});
    }
    CallEndCalculateAi();
}

void PelvarAiManager::CallEndCalculateAi() {
    // Cleared before the event, so that a listener can ask for the next shot from within its
    // handler.
    CalculatingAi = false;
    EndCalculateAi(BestShotInfo);
}

void PelvarAiManager::CancelCalculateAi() {
    CanceledCalculateAi = true;
    CalculatingAi = false;
}

}  // namespace Pelvar
