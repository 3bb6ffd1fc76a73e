/*
 * Plays the reveal as one timed sequence in which tweens run on while the step waits. It borrows
 * the seat's panel from the table, lifts it into a holder on the overlay, drains and recolours its
 * ground, and then hands it back. The seat must be a valid index, and the waits are tuned to the
 * lengths of the tweens.
 */
#include "game/match/nemesis/PVL_NemesisPanel.h"

#include "engine/tween/Tweens.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_NemesisPanel);

Step PVL_NemesisPanel::Show(int seat) {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    PVL_PlayerInfoUI& panel = *GameManager::Instance()->PlayerInfoUi.at(seat);
    Node& node = panel.GetNode();
    Image& ground = *panel.NemesisBackgroundDissolve;
    SetActive(true);
    co_await NextFrame();

    // Noted before the panel moves, as both are needed to put it back.
    Node* const parent = node.Parent();
    const int siblingIndex = node.SiblingIndex();
    const Rect place = parent->WorldRect();
    // The holder takes on the size and centre of the old parent, so the panel does not jump when
    // it changes parents.
    PlayerInfoHolder->SetSize(place.Size());
    PlayerInfoHolder->SetPosition(place.Center());
    node.SetParent(PlayerInfoHolder.Get());
    Tweens::Fade(*panel.CanvasGroup, 1, 0.25f).SetEase(ease);
    Tweens::Fade(*Background, 0.9f, 0.25f).SetEase(ease);
    Tweens::Fade(*Vignette, 0.4f, 0.25f).SetEase(ease);
    co_await Seconds(0.2);

    Tweens::Fill(ground, 0, 1).SetEase(ease);
    co_await Seconds(0.6);
    PVL_InGameAudioManager::Instance()->PlaySFX(NemesisReveal);
    co_await Seconds(0.2);

    NemesisTitleImage->GetNode().SetLocalScale(1.6f);
    Tweens::Scale(NemesisTitleImage->GetNode(), 1, 0.3f).SetEase(AnimationCurves::ACCELERATE_EASE());
    Tweens::Fade(*NemesisTitleImage, 1, 0.3f).SetEase(AnimationCurves::ACCELERATE_EASE());
    co_await Seconds(0.25);

    // The drain lasts 1 second and the waits since its start add up to 1.05, so the colour changes
    // while the ground is empty.
    ground.SetColor(panel.NemesisColor);
    Tweens::Fill(ground, 1, 1).SetEase(ease);
    Tweens::Fill(*NemesisBackgroundDissolve, 1, 1).SetEase(ease);
    co_await Seconds(0.35);
    Tweens::Value(*NemesisTitleShiny, 1, 0, 1, [shine = NemesisTitleShiny.Get()](float factor) {
        shine->Location = factor;
    }).SetEase(ease);
    co_await Seconds(0.85);

    // Play goes on beneath the reveal, so the turn may have passed meanwhile.
    panel.Emphasise(TurnsSystem::Instance()->CurrentTurnIndex == seat, 0.25f);
    Tweens::Fade(*Background, 0, 0.25f).SetEase(ease);
    Tweens::Fade(*Vignette, 0, 0.25f).SetEase(ease);
    Tweens::Fade(*ItemsHolder, 0, 0.25f).SetEase(ease);
    co_await Seconds(0.25);
    // The parent comes first, because the index counts among that parent's children.
    node.SetParent(parent);
    node.SetSiblingIndex(siblingIndex);
    SetActive(false);
}

}  // namespace Pelvar
