/*
 * Remembers a picture's sprite in Init, and once the animation is over switches the animator off
 * and puts sprite, scale and position back.
 */
#include "game/match/seats/CharacterAnimationHelper.h"

#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {

REGISTER_COMPONENT(CharacterAnimationHelper);

void CharacterAnimationHelper::Init() {
    _animator = GetNode().Get<Animator>();
    _picture = GetNode().Get<Image>();
    _startingSprite = _picture->GetSprite();
    _panel = GetNode().GetInParents<PVL_PlayerInfoUI>();
}

void CharacterAnimationHelper::FinishAnimation() {
    // Without an animator or a first sprite there is nothing to restore.
    if (!_animator || !_startingSprite) return;
    Tweens::Fade(*_panel->Fade, 0, 0.25f).SetEase(AnimationCurves::ACCELERATE_EASE());
    _animator->SetEnabled(false);
    StartStep(RestorePicture());
}

Step CharacterAnimationHelper::RestorePicture() {
    // Waiting out the frame lets the restored values replace whatever the animator still wrote
    // during it.
    co_await EndOfFrame();
    _picture->SetSprite(_startingSprite);
    GetNode().SetLocalScale(1);
    GetNode().SetLocalPosition({});
}

}  // namespace Pelvar
