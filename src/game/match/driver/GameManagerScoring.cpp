// Points, the queen, fouls and the win test.
#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/banners/FoulBanner.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/discs/TargetPuck.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchRoom.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/seats/QueenIcon.h"
#include "game/match/turns/TurnsSystem.h"

namespace Pelvar {
namespace {

using Sounds = PVL_InGameAudioManager;

int SeatOnTurnIndex() {
    return TurnsSystem::Instance()->CurrentTurnIndex;
}

// Matches by the puck's address and serves both the falling and the returning list. Without a
// match it yields the end iterator, so compare the result with end before using it, unless the
// passage is known to exist.
auto FindPassage(auto& passages, const TargetPuck& puck) {
    return std::ranges::find_if(passages, [&](const auto& passage) { return passage.Puck == &puck; });
}

bool HasPassage(const auto& passages, const TargetPuck& puck) {
    return FindPassage(passages, puck) != passages.end();
}

}  // namespace

// The place in _falling decides when ScorePuck credits the puck online, so these calls must come
// in the same order on every device.
void GameManager::PuckDropped(TargetPuck& puck) {
    std::erase(_remainingPucks, Ref<TargetPuck>(puck));
    _falling.push_back({puck});
}

void GameManager::KeepInPlay(TargetPuck& puck) {
    // Keeps the list free of duplicates, so a repeated call changes nothing.
    if (std::ranges::find(_remainingPucks, Ref<TargetPuck>(puck)) == _remainingPucks.end())
        _remainingPucks.emplace_back(puck);
}

void GameManager::TakeOutOfPlay(TargetPuck& puck) {
    std::erase(_remainingPucks, Ref<TargetPuck>(puck));
}

void GameManager::RestoreScoring(bool hasScored, bool redInHole, int totalPucksInHole) {
    _hasScored = hasScored;
    _redInHole = redInHole;
    _totalPucksInHole = totalPucksInHole;
}

// Falls differ in length and calls in delay, so devices would not agree on which puck came to rest first.
// Online, pucks therefore count in the order in which their falls were announced.
void GameManager::ScorePuck(TargetPuck& puck) {
    const auto passage = FindPassage(_falling, puck);
    if (passage == _falling.end() || !MatchRoom::Current().IsOnline()) {
        if (passage != _falling.end()) _falling.erase(passage);
        Credit(puck);
        return;
    }
    // Say A was announced before B, but B lands first: B is marked and the loop stops at A. When A
    // lands, the loop credits A and then B.
    passage->Arrived = true;
    while (!_falling.empty() && _falling.front().Arrived) {
        // The reference is copied because the pop destroys the entry. The pop must precede Credit,
        // since online IsRedScored does not count a queen who is still listed in _falling.
        const Ref<TargetPuck> next = _falling.front().Puck;
        _falling.pop_front();
        Credit(*next);
    }
}

// HasFallen stays set while the queen travels back to the board, so a returning passage overrides
// it. Online, she must also have left the queue of falls, which means that her turn to be credited
// has come.
bool GameManager::IsRedScored() const {
    if (!_redPuck || !_redPuck->HasFallen || HasPassage(_returning, *_redPuck)) return false;
    return !MatchRoom::Current().IsOnline() || !HasPassage(_falling, *_redPuck);
}

void GameManager::Credit(TargetPuck& puck) {
    _hasScored = true;
    if (puck.IsQueen()) {
        // The queen brings no points yet and does not raise _totalPucksInHole; both wait for
        // CoverQueen.
        PanelOnTurn().IsRedPreScored = true;
        puck.FadePictures(0, 0.1f);
        // A quicker puck may have covered her while she fell.
        if (!_redInHole) ApplyRedPuckDisplay(true, SeatOnTurnIndex(), false, false);
    } else if (IsQueenPending()) {
        CoverQueen(puck);
    } else {
        AddScore(puck.Score, puck);
    }
}

void GameManager::CoverQueen(TargetPuck& cover) {
    Sounds::Play(&Sounds::RedCovered);
    // The queen is added before her cover, so the cover lies on top of PlayerScoredPucks and is
    // the first to be taken back by a deduction.
    AddScore(_redPuck->Score, *_redPuck);
    AddScore(cover.Score, cover);
    ApplyRedPuckDisplay(true, SeatOnTurnIndex(), true, false);
    _redPuck->PuckSpriteRenderer->SetEnabled(false);
    _redInHole = PanelOnTurn().IsRedScored = true;
}

void GameManager::AddScore(int value, TargetPuck& puck) {
    PVL_PlayerInfoUI& panel = PanelOnTurn();
    ++_totalPucksInHole;
    if (SeatOnTurnIndex() == _myIndex) AddStats(1);
    ++panel.PucksPerStrike;
    panel.PlayerTotalScore += value;
    panel.PlayerScoredPucks.emplace_back(puck);
    panel.RefreshScore();
    Node& score = panel.PlayerScore->GetNode();
    // Stops a punch that is still running and restores the scale, or quick scores would start from
    // an enlarged number.
    Tweens::Kill(score);
    score.SetLocalScale(1);
    Tweens::PunchScale(score, {1.8f, 1.8f}, 0.3f, 2, 0.1f);

    // Counts the pucks without the queen. With 19 pucks this is 18: if the 18th falls while she is
    // unscored, DeductPoints takes that puck back and the total returns to 17. The early return
    // skips the flight to the panel, as the puck is on its way to the board.
    const int others = static_cast<int>(_pucks.size()) - 1;
    if (!IsRedScored() && _totalPucksInHole >= others) {
        // The queen needs a puck left to cover her.
        DeductPoints();
        return;
    }
    puck.AnimateToUI(*panel.PlayerPuckDisplay, SeatOnTurnIndex());
    EndIfBoardIsClear();
}

// A count of zero resets the tally instead of adding nothing.
void GameManager::AddStats(int count) {
    int& pucks = PanelOnTurn().PucksPerTurn;
    pucks = count == 0 ? 0 : pucks + count;
}

void GameManager::DeductPoints() {
    PVL_PlayerInfoUI& panel = PanelOnTurn();
    _hasScored = false;
    // Remembered apart from _hasScored, because a puck that lands later in the same shot sets
    // _hasScored again. SettleShot has the last word.
    _turnForfeited = true;
    // A pending queen is given back in place of a scored puck. The score stays as it is, since she
    // has not been added to it.
    if (IsQueenPending()) {
        RetreatRed();
        return;
    }
    if (panel.PlayerScoredPucks.empty()) return;

    TargetPuck& puck = *panel.PlayerScoredPucks.back();
    panel.PlayerScoredPucks.pop_back();
    // The flags and the icon are undone here; her points come off below like those of another
    // puck.
    if (puck.IsQueen()) {
        ApplyRedPuckDisplay(false, SeatOnTurnIndex(), false, false);
        _redInHole = panel.IsRedPreScored = panel.IsRedScored = false;
    }
    panel.PlayerTotalScore -= puck.Score;
    panel.ShowDeduction(puck.Score);
    panel.RefreshScore();
    RetreatPuck(puck);
    CheckPuckDisplay(panel.PlayerScoredPucks);
}

void GameManager::RetreatRed() {
    PVL_PlayerInfoUI& panel = PanelOnTurn();
    _redInHole = panel.IsRedPreScored = panel.IsRedScored = false;
    ApplyRedPuckDisplay(false, SeatOnTurnIndex(), false, false);
    SendBack(*_redPuck, {});
}

// The total is lowered at once, but the check for the queen waits until the puck has arrived.
void GameManager::RetreatPuck(TargetPuck& puck) {
    _totalPucksInHole = std::max(_totalPucksInHole - 1, 0);
    SendBack(puck, [this] {
        // A queen covered in this very shot goes back with her cover.
        const PVL_PlayerInfoUI& panel = PanelOnTurn();
        const auto& scored = panel.PlayerScoredPucks;
        // After a shot that pocketed the queen and her cover, PucksPerStrike is 2 and the list
        // ends in queen, cover. Removing the cover leaves her last, so a second deduction follows.
        // When she arrives in turn, her passage is still listed, IsRedScored is false and the
        // chain ends.
        if (IsRedScored() && panel.PucksPerStrike > 1 && !scored.empty() && scored.back()->IsQueen()) {
            DeductPoints();
        }
    });
}

void GameManager::SendBack(TargetPuck& puck, Action arrived) {
    _returning.push_back({puck});
    puck.ResetPuckValues();
    Sounds::Play(&Sounds::PuckRetun);
    Tweens::LocalMove(puck.GetNode(), puck.SpotOnBoard, 0.3f).OnComplete(*this, [this, &puck, arrived] {
        // The passage is sure to exist here, because AbandonShot kills the move before it drops
        // the list. It is marked before the callback, which may send back another puck and so keep
        // the shot unsettled.
        FindPassage(_returning, puck)->Arrived = true;
        puck.MakeSolid();
        Call(arrived);
        Invoke(0.5f, [this, &puck] {
            // The passage outlives the arrival by half a second, hiding the stale HasFallen from
            // IsRedScored. If AbandonShot emptied the list meanwhile, nothing is erased and the
            // flag, already reset there, is left alone.
            if (std::erase_if(_returning, [&](const Passage& passage) { return passage.Puck == &puck; }) >
                0) {
                puck.ResetHasFallen();
            }
        });
    });
}

void GameManager::ApplyRedPuckDisplay(bool status, int seat, bool scored, bool forceOn) {
    AnimateQueenIcon(*PlayerInfoUi.at(seat)->PlayerRedPuckDisplay, status, scored, forceOn);
}

void GameManager::CheckPuckDisplay(const std::vector<Ref<TargetPuck>>& pucks) {
    Image& display = *PanelOnTurn().PlayerPuckDisplaySprite;
    if (pucks.empty()) {
        Tweens::Kill(display);
        Tweens::Fade(display, 0, 0.1f);
    } else {
        display.SetSprite(pucks.back()->PuckSpriteRenderer->GetSprite());
    }
}

void GameManager::StrikerDropped(float fallSeconds) {
    _hasScored = false;
    // Both flags are set before the delay, so SettleShot cannot finish between the fall and the
    // banner.
    _fineDue = _showingFoul = true;
    _foulDelay = Invoke(fallSeconds, [this] { Foul(Guard([this] { _showingFoul = false; })); });
}

void GameManager::Foul(Action complete) {
    _foulBanner->Show(IsMyTurn() ? std::nullopt : std::optional(PanelOnTurn().ShortName()),
                      std::move(complete));
}

bool GameManager::IsShotOwingAnything() const {
    return _showingFoul || !_falling.empty() || !std::ranges::all_of(_returning, &Passage::Arrived);
}

// The fine waits for the banner and for pucks still moving, so it takes the puck that was credited
// last. The second wait covers the return that the fine itself starts, along with a queen who
// follows her cover.
Step GameManager::SettleShot() {
    co_await Until([this] { return !IsShotOwingAnything(); });
    if (std::exchange(_fineDue, false)) {
        DeductPoints();
        co_await Until([this] { return !IsShotOwingAnything(); });
    }
    // Whatever fell after a deduction, the turn is lost.
    if (std::exchange(_turnForfeited, false)) _hasScored = false;
}

void GameManager::AbandonShot() {
    _foulDelay.Stop();
    _falling.clear();
    // The exchange empties the member before the loop. Pucks still under way are put straight on
    // their spots, since their moves are killed and will not finish.
    for (const Passage& passage : std::exchange(_returning, {})) {
        Tweens::Kill(passage.Puck->GetNode());
        if (!passage.Arrived) passage.Puck->GetNode().SetLocalPosition(passage.Puck->SpotOnBoard);
        passage.Puck->MakeSolid();
        passage.Puck->ResetHasFallen();
    }
    _showingFoul = _fineDue = _turnForfeited = false;
}

bool GameManager::HasPlayerWon() {
    const auto total = [this](int seat) { return PlayerInfoUi[seat % MaxSeats]->PlayerTotalScore; };
    _winnerIndex = 0;
    for (int seat = 1; seat < SeatCount(); ++seat) {
        // The strict comparison keeps the lowest seat on a tie: totals of 5, 7 and 7 give seat 1.
        if (total(seat) > total(_winnerIndex)) _winnerIndex = seat;
    }

    const MatchRoom& room = MatchRoom::Current();
    if (room.IsLocalGame()) return _winnerIndex == 0;
    // Compares totals, not seats, so players who share the top score have each won. Between teams,
    // below, an even score is not a win.
    if (room.Type() != GamePlayType::Teams) return total(_myIndex) == total(_winnerIndex);
    const int teamMate = PlayerInfoUi[_myIndex]->TeamMateIndex;
    _myTeamTotal = total(_myIndex) + total(teamMate);
    _otherTeamTotal = total(_myIndex + 1) + total(teamMate + 1);
    return _otherTeamTotal < _myTeamTotal;
}

}  // namespace Pelvar
