/*
 * Pages through the news cards by turning a card index into a scroll position between 0 and 1. The
 * arrows go through SwitchNews and the end of a drag through Snap, and both hand the chosen index
 * to MoveTo, which animates the scroll view and updates the arrows. Cards have to be added before
 * Show, which sets up the first page from their count.
 */
#include "game/home/news/PVL_NewsPanel.h"

#include <cmath>

#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/home/news/PVL_RemoteMessages.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

void PlayPageSound() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
}

}  // namespace

REGISTER_COMPONENT(PVL_NewsPanel);

void PVL_NewsPanel::Awake() {
    NextButton->OnClick.Add(*this, [this] {
        PlayPageSound();
        SwitchNews(_currentIndex + 1);
    });
    PrevButton->OnClick.Add(*this, [this] {
        PlayPageSound();
        SwitchNews(_currentIndex - 1);
    });
    ScrollRect->DragEnded.Add(*this, [this](const PointerEvent&) { Snap(); });
    ScrollRect->OnValueChanged.Add(*this, [this](Vec2 position) { Slider->SetFillAmount(position.x); });
}

int PVL_NewsPanel::CardCount() const {
    // Counts the child nodes of the container, so anything else placed in it would count as a
    // page.
    return static_cast<int>(_cards->Children().size());
}

void PVL_NewsPanel::AddCard(const PVL_RemoteMessage& message) {
    Layout::Instantiate<PVL_NewsElement>("home/news-card", *_cards).SetRemoteMessage(message, *ScrollRect);
}

void PVL_NewsPanel::Show() {
    const int count = CardCount();
    // A single card leaves nothing to scroll, so the progress shows full from the start.
    Slider->SetFillAmount(count < 2 ? 1 : 0);
    NextButton->SetActive(count > 1);
    PrevButton->SetActive(false);
    _currentIndex = 0;
    ScrollRect->SetHorizontalPosition(0);
    ShowWithBack([this] {
        PVL_RemoteMessages::CheckWeeklyRewards();
        Hide();
    });
}

void PVL_NewsPanel::SwitchNews(int next) {
    const int count = CardCount();
    if (next < 0 || next >= count) return;
    // Jumps to the current card's exact place first. `_currentIndex` already names the target of a
    // move still running, so a quick second press finishes that move and starts from there.
    ScrollRect->SetHorizontalPosition(static_cast<float>(_currentIndex) / static_cast<float>(count - 1));
    MoveTo(next);
}

void PVL_NewsPanel::Snap() {
    const int count = CardCount();
    // With one card, the division by count - 1 below would be by zero.
    if (count <= 1) return;
    ScrollRect->StopMovement();
    const float position = ScrollRect->NormalizedPosition().x;
    int nearest = 0;
    for (int i = 1; i < count; ++i) {
        const float step = static_cast<float>(count - 1);
        // With four cards the stops are 0, 0.33, 0.67 and 1, so a position of 0.45 picks index 1.
        // The strict comparison keeps the lower index on a tie.
        if (std::abs(static_cast<float>(i) / step - position) <
            std::abs(static_cast<float>(nearest) / step - position))
            nearest = i;
    }
    PlayPageSound();
    MoveTo(nearest);
}

void PVL_NewsPanel::MoveTo(int index) {
    const float target = static_cast<float>(index) / static_cast<float>(CardCount() - 1);
    // Ends the previous move, or two tweens would set the scroll position at once.
    _move.Kill();
    _move = Tweens::To(
                *ScrollRect, [this] { return ScrollRect->NormalizedPosition().x; },
                [this](float x) { ScrollRect->SetHorizontalPosition(x); }, target, 0.25f)
                .SetEase(AnimationCurves::STANDARD_EASE_IN());
    // Set at the start of the move, not its end, so the arrows and the next press already count
    // from the target.
    _currentIndex = index;
    UpdateButtons();
}

void PVL_NewsPanel::UpdateButtons() {
    const int count = CardCount();
    PrevButton->SetActive(count > 1 && _currentIndex != 0);
    NextButton->SetActive(count > 1 && _currentIndex != count - 1);
}

}  // namespace Pelvar
