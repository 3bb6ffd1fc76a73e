/*
 * Plays the board by turning shots into pointer gestures. A shot is two drags: the slider's knob
 * first, to place the striker, then the striker itself, to pull it. Each drag runs frames of the
 * game, so whether the player may shoot is asked again between them. The aimed and the random shot
 * only choose a place and a pull, and leave the gestures to Flick.
 */
#include "driver/BoardHand.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/Board.h"
#include "game/match/board/Hole.h"
#include "game/match/board/StrikerSlider.h"
#include "game/match/bot/PuckAiCalculator.h"
#include "game/match/discs/StrikeController.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"

namespace driver {

using namespace Pelvar;

BoardHand::BoardHand(Driver& driver) : _driver(driver), _board(FindObject<Pelvar::Board>()) {
    if (!_board) throw Failure("this scene has no board");
}

// The board is looked up once, when the hand is made, and may go while frames run, so each use
// checks it again.
Pelvar::Board& BoardHand::Board() const {
    if (!_board) throw Failure("the board is gone");
    return *_board;
}

const StrikerSlider& BoardHand::Slider() const {
    const auto match = GameManager::Instance();
    return match ? *match->PanelOnTurn().Slider : *Board().Sliders.front();
}

bool BoardHand::MayShoot() const {
    if (!Board().Striker->IsInBase) return false;
    const auto match = GameManager::Instance();
    // Outside a match there are no turns to wait for, so a striker in its base is enough.
    if (!match) return true;
    return match->HasGameBegun() && !match->HasGameEnded() && !match->IsHeldStill() && match->IsMyTurn() &&
           !StrikeController::Instance()->IsReturning && !Tweens::IsTweening(*Slider().PlayerMirror);
}

// Takes three frames, one each for press, move and release. The view turns board coordinates into
// the screen units that the driver expects.
void BoardHand::Drag(Vec2 from, Vec2 to) {
    const Matrix view = Board().Cam->View();
    _driver.Press(view * from);
    _driver.Move(view * to);
    _driver.Release();
}

bool BoardHand::Flick(float along, Vec2 drag) {
    const Vec2 knob = Slider().PlayerMirror->Position();
    Drag(knob, Slider().WithAlong(knob, along));
    if (!MayShoot()) return false;
    // Read only now, since the first drag is there to move the striker.
    const Vec2 striker = Board().Striker->Position();
    Drag(striker, striker + drag);
    return Board().Striker->HasReleased;
}

// A match must be running, since its holes and pucks are read straight away.
bool BoardHand::FlickBestShot() {
    const GameManager& match = *GameManager::Instance();
    const StrikerSlider& slider = Slider();
    std::vector<Shot> shots;
    PuckAiCalculator::Calculate(match.Holes(), match.RemainingPucks(), slider.LimitHigh->Position(),
                                slider.LimitLow->Position(), slider.IsHorizontal(), shots);
    // The best of a bad lot may fail in the same way for ever, so now and then stir the board instead.
    if (shots.empty() || (shots.front().Score < 0.3f && Random::Range(0, 3) == 0)) return FlickAtRandom();

    // The list is taken to begin with the best shot. The clamp below keeps the pull a little over
    // MinDrag, so that a weak shot still counts as one.
    const Shot& shot = shots.front();
    const float length = shot.DragLength(match.RemainingPucks()[shot.PuckId]->Position(),
                                         match.Holes()[shot.HoleId]->Position());
    return Flick(slider.Along(shot.StrikerPosition),
                 shot.AimVector() * std::clamp(length, StrikerDisc::MinDrag + 0.1f, StrikerDisc::MaxDrag));
}

bool BoardHand::FlickAtRandom() {
    const auto& pucks = GameManager::Instance()->RemainingPucks();
    if (pucks.empty()) return false;
    const float along = Random::Range(-BoardNumbers::BaseLineEnd, BoardNumbers::BaseLineEnd);
    const Vec2 spot = Slider().WithAlong(Slider().Base.BasePosition->Position(), along);
    const Vec2 target = pucks[Random::Range(0, static_cast<int>(pucks.size()))]->Position();
    // The pull points from the puck back to the striker's spot, away from the target: with the
    // spot at (0, -2) and the puck at (0, 1) it is (0, -1) times MaxDrag, before the random turn.
    return Flick(along,
                 (spot - target).Normalized().Rotated(Random::Range(-3.0f, 3.0f)) * StrikerDisc::MaxDrag);
}

}  // namespace driver
