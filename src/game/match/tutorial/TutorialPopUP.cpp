/*
 * Slides the rules card up from below the screen and down again, and switches it off once the
 * slide down has ended.
 */
#include "game/match/tutorial/TutorialPopUP.h"

#include "engine/core/Screen.h"
#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {

REGISTER_COMPONENT(TutorialPopUP);

void TutorialPopUP::Awake() {
    _close->OnClick.Add(*this, [this] { Hide(); });
}

void TutorialPopUP::Show() {
    SetActive(true);
    // A Hide still under way would otherwise go on and switch the card off at its end.
    Tweens::Kill(*Panel);
    // For a screen 1920 high and a card of 600, y starts at -1260.
    Panel->SetAnchoredPosition({Panel->AnchoredPosition().x, -(Screen::Height + Panel->Size().y) / 2});
    Tweens::AnchorMoveY(*Panel, 0, 0.3f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void TutorialPopUP::Hide() {
    Tweens::Kill(*Panel);
    Tweens::AnchorMoveY(*Panel, -997, 0.3f)
        .SetEase(AnimationCurves::ACCELERATE_EASE())
        .OnComplete(*this, [this] { SetActive(false); });
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
}

}  // namespace Pelvar
