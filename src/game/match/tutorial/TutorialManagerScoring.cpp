/*
 * Decides what a pocketed puck is worth and which stage follows, and undoes a score after the
 * first foul. A puck about to drop passes TurnsBack first and reaches ScorePuck when its fall
 * ends. The queen alone earns nothing: her points come with the puck that covers her. RedInHole
 * records that cover, while IsRedScored tells only that she lies in a pocket.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/banners/FoulBanner.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/seats/QueenIcon.h"
#include "game/match/tutorial/PuckTutorial.h"
#include "game/match/tutorial/TutorialBoard.h"
#include "game/match/tutorial/TutorialManager.h"

namespace Pelvar {

using Sounds = PVL_InGameAudioManager;

bool TutorialManager::StillPucks() const {
    return std::ranges::all_of(_board->AllPucks,
                               [](const auto& puck) { return puck->IsNotMoving && !puck->IsFalling(); });
}

bool TutorialManager::IsRedScored() const {
    // HasFallen would not do here: after a retreat it stays set until 0.5 s after the queen has
    // landed.
    return _board->Queen->GetNode().Parent()->Tag == Tags::Pocket;
}

bool TutorialManager::TurnsBack(PuckTutorial& puck) {
    if (puck.IsQueen() || IsRedScored()) return false;
    const PuckTutorial& other = _board->FirstPuck == &puck ? *_board->CoverPuck : *_board->FirstPuck;
    // With FirstPuck gone and the queen still on the board, CoverPuck is the last cover left, so
    // it goes back and stage 4 is played again.
    if (!other.HasFallen) return false;
    puck.MovePuck();
    SwitchCases(4);
    return true;
}

void TutorialManager::ScorePuck(PuckTutorial& puck) {
    PuckTutorial& queen = *_board->Queen;
    if (puck.IsQueen()) {
        ApplyRedPuckDisplay(true, false);
        queen.FadePictures(0, 0.1f);
        return;
    }
    // Kept in a local because RedInHole changes below and the choice of stage still needs the old
    // answer.
    const bool covers = IsRedScored() && !RedInHole;
    if (covers) {
        Sounds::Play(&Sounds::RedCovered);
        AddScore(queen.Score, queen);
        ApplyRedPuckDisplay(true, true);
        queen.PuckSpriteRenderer->SetEnabled(false);
        RedInHole = true;
    }
    AddScore(puck.Score, puck);
    // FirstPuck pocketed ahead of the queen leads to stage 4; as her cover it ends the lesson with
    // 6.
    SwitchCases(_board->FirstPuck == &puck && !covers ? 4 : 6);
}

void TutorialManager::AddScore(int value, PuckTutorial& puck) {
    playerScore += value;
    PlayerScore->SetText(std::to_string(playerScore));
    puck.AnimateToUI(Puck->GetNode(), Guard([this, picture = puck.PuckSpriteRenderer->GetSprite()] {
                         Puck->SetSprite(picture);
                         Tweens::Fade(*Puck, 1, 0.2f);
                     }));
    // Covering the queen calls this twice in a row; completing the first punch lets the second
    // start from the resting scale.
    Tweens::Complete(PlayerScore->GetNode());
    Tweens::PunchScale(PlayerScore->GetNode(), {1.8f, 1.8f}, 0.3f, 2, 0.1f);
}

void TutorialManager::ApplyRedPuckDisplay(bool status, bool scored) {
    AnimateQueenIcon(*PlayerRedPuckDisplay, status, scored);
    if (!status) {
        RedInHole = false;
    } else if (!scored) {
        SwitchCases(5);
    }
}

void TutorialManager::Foul(Action complete) {
    _foulBanner->Show(std::nullopt, std::move(complete));
}

void TutorialManager::DeductPoints() {
    // The first foul spends the flag even when nothing has been scored yet.
    if (std::exchange(HasdeductedPoints, true)) return;
    PuckTutorial& first = *_board->FirstPuck;
    // An uncovered queen goes back first and costs no points, as she has earned none. A puck still
    // falling is left out, since ScorePuck has not yet added its points.
    if (IsRedScored() && !RedInHole) {
        RetreatRed();
    } else if (first.HasFallen && !first.IsFalling() && !_board->CoverPuck->HasFallen) {
        playerScore -= first.Score;
        PlayerScore->SetText(std::to_string(playerScore));
        if (RedInHole) ApplyRedPuckDisplay(false, false);
        RetreatPuck(first);
        Tweens::Fade(*Puck, 0, 0.1f);
    }
}

void TutorialManager::RetreatRed() {
    ApplyRedPuckDisplay(false, false);
    RetreatPuck(*_board->Queen);
    SwitchCases(4);
}

void TutorialManager::RetreatPuck(PuckTutorial& puck) {
    Sounds::Play(&Sounds::PuckRetun);
    puck.ResetPuckValues();
    Tweens::LocalMove(puck.GetNode(), puck.SpotOnBoard, 0.3f).OnComplete(puck, [this, &puck] {
        puck.MakeSolid();
        ClearTheSpot();
        // HasFallen outlasts the landing by 0.5 s: ClearTheSpot must skip the returned puck, and
        // pockets ignore it meanwhile.
        puck.Invoke(0.5f, [&puck] { puck.ResetHasFallen(); });
    });
}

void TutorialManager::ClearTheSpot() const {
    // The first puck found in play makes way and the loop stops, so at most one moves.
    for (const auto& puck : {_board->CoverPuck, _board->Queen, _board->FirstPuck}) {
        if (puck->HasFallen || !puck->IsOnBoard) continue;
        puck->GetNode().SetPosition({});
        Tweens::Move(puck->GetNode(), TutorialBoard::BlackPos, 0.2f);
        return;
    }
}

}  // namespace Pelvar
