/*
 * Plays a bot's turn by moving a simulated finger. StartBotRoutine waits for the turn to be
 * playable and asks `AiManager` for a shot; the answer enters through AIManager_OnEndCalculateAI
 * and goes on in WaitForShot, which moves `_aiMousePos`. AiStrikerLogic, called repeatedly, turns
 * that point into a drag and a flick. The two sides meet in the `_aiTouch` flags, and CanDraw
 * tells the waiting shot that its touch was taken.
 */
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/MatchInHand.h"
#include "game/match/board/Hole.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/bot/PelvarAiManager.h"
#include "game/match/discs/AimDisplay.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

// Lower than the player's MinDrag of 1.3, so a bot's drag of 1.1 still flicks.
constexpr float ShortestBotDrag = 1;

const StrikerSlider& SliderOnTurn() {
    return *GameManager::Instance()->PanelOnTurn().Slider;
}

}  // namespace

// The bot works the striker through a simulated finger, so its aim is drawn and streamed like a player's.
void StrikeController::AiStrikerLogic() {
    if (MatchInHand::Instance()->IsPaused) return;
    if (_aiTouching) {
        // `_aiTouchStarted` stays set until a drag begins, so a touch refused over a puck is tried
        // again on the next call.
        if (_aiTouchStarted && !CanDraw && !_isOnTopOfPuck && IsStrikerAt(_aiMousePos)) {
            BeginDrag(_aiMousePos);
            _aiTouchStarted = false;
        }
        if (CanDraw) DragTo(_aiMousePos);
    }
    if (EnableDrawing) {
        Aim().ShowCursor(true);
        Aim().Draw(Position(), Force, false);
    }
    // The exchange runs before CanDraw is tested, so a release is used up even when there is no
    // drag. Left set, it would end the next drag as soon as that began.
    if (!std::exchange(_aiTouchReleased, false) || !CanDraw) return;

    if (DragLength() < ShortestBotDrag) {
        _view->Call("CancelStriker", hosted::CallTarget::All);
    } else {
        Flick();
    }
}

void StrikeController::StartBotRoutine() {
    StopBotRoutine();
    _botRoutine = StartStep(IsPractice() ? CalculateOfflineAi() : CalculateOnlineAi());
}

void StrikeController::StopBotRoutine() {
    _botRoutine.Stop();
    _botShot.Stop();
    // Stopping the jobs is not enough: the tweens write to the slider and to `_aiMousePos` by
    // themselves and would go on moving both.
    for (const Tween& move : std::exchange(_botMoves, {})) move.Kill();
    _aiTouching = _aiTouchStarted = _aiTouchReleased = false;
}

Step StrikeController::CalculateOfflineAi() {
    co_await Until([this] { return GameManager::Instance()->HasGameBegun() && IsInBase; });
    RequestShot(true);
}

// Dawdles, so as to pass for a person.
Step StrikeController::CalculateOnlineAi() {
    // Drawn once a turn and kept in a member, because WaitForShot needs the same pace later. At
    // 0.5, a pause of one second lasts half a second.
    _speedMultiplier = Random::Range(0.35f, 1.5f);
    co_await Until([this] { return GameManager::Instance()->HasGameBegun() && IsInBase; });
    if (GameManager::Instance()->HasGameEnded()) co_return;

    if (Random::Range(0, 2) == 1) {
        co_await Seconds(Random::Range(0.0f, 0.75f) * _speedMultiplier);
        const float seconds = Random::Range(0.25f, 1.5f) * _speedMultiplier;
        co_await SlideTo(Random::Range(-BoardNumbers::BaseLineEnd, BoardNumbers::BaseLineEnd), seconds);
    }
    co_await Until([] { return !MatchInHand::Instance()->IsPaused; });
    RequestShot(false);
}

void StrikeController::RequestShot(bool randomDifficulty) {
    const StrikerSlider& slider = SliderOnTurn();
    AiManager->CalculateAi(slider.LimitHigh->Position(), slider.LimitLow->Position(), slider.IsHorizontal(),
                           randomDifficulty);
}

void StrikeController::AIManager_OnEndCalculateAI(Shot shot) {
    const GameManager& match = *GameManager::Instance();
    const float dragLength = shot.DragLength(match.RemainingPucks().at(shot.PuckId)->Position(),
                                             match.Holes().at(shot.HoleId)->Position());
    _botShot.Stop();
    // RequestShot is the last step of `_botRoutine`, so the shot runs as a job of its own, and
    // StopBotRoutine has to stop both.
    _botShot = StartStep(WaitForShot(shot, dragLength));
}

Step StrikeController::SlideTo(float along, float seconds) {
    const StrikerSlider& slider = SliderOnTurn();
    const Tween slide = Tweens::Value(*this, slider.Along(Position()), along, seconds, [this](float now) {
                            // The same value goes in for both axes, so no case is needed here for
                            // a horizontal or a vertical slider.
                            SliderOnTurn().DragTo({now, now}, GetNode());
                        }).SetEase(AnimationCurves::ACCELERATE_EASE());
    _botMoves.push_back(slide);
    co_await Until([slide] { return !slide; });
}

Step StrikeController::WaitForShot(Shot shot, float dragLength) {
    const bool brisk = IsPractice();
    const float pace = brisk ? 1 : _speedMultiplier;
    co_await SlideTo(SliderOnTurn().Along(shot.StrikerPosition), 0.25f);
    if (GameManager::Instance()->HasGameEnded()) co_return;
    co_await Seconds(Random::Range(0.0f, brisk ? 0.5f : 1.0f) * pace);

    _aiMousePos = Position();
    _aiTouching = _aiTouchStarted = true;
    // A physics step must see the finger on the striker before it moves off.
    co_await Until([this] { return CanDraw; });

    // The finger pulls away from the aim point, as ForceOfDrag turns the drag round. With the
    // striker at (0, -4), the aim point at (0, 0) and a length of 3, the finger ends at (0, -7);
    // that drag of (0, -3) gives a force of (0, 6).
    const Vec2 end = Position() + (Position() - shot.Aimpoint).Normalized() * dragLength;
    const auto pull = [&](float Vec2::* axis, Ease ease) {
        const float seconds = Random::Range(0.2f, brisk ? 0.5f : 1.0f) * pace;
        // Copies `axis`, because the tween calls this after `pull` has returned.
        const auto move = [this, axis](float value) { _aiMousePos.*axis = value; };
        return _botMoves.emplace_back(
            Tweens::Value(*this, _aiMousePos.*axis, end.*axis, seconds, move).SetEase(ease));
    };
    // Each axis has its own duration and ease, so the finger follows a curve and not a straight
    // line.
    const Tween alongX = pull(&Vec2::x, Ease::OutSine);
    const Tween alongY = pull(&Vec2::y, Ease::OutCubic);
    if (brisk) {
        // Brisk pulls last 0.5 seconds at most, so a wait of 0.6 or more outlasts both. The slower
        // ones vary with the pace and are waited for by their handles.
        co_await Seconds(Random::Range(0.6f, 1.0f));
    } else {
        co_await Until([alongX, alongY] { return !alongX && !alongY; });
        co_await Seconds(Random::Range(0.75f, 1.75f) * pace);
    }
    _aiTouching = false;
    _aiTouchReleased = true;
}

}  // namespace Pelvar
