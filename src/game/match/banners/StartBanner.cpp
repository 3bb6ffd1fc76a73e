/*
 * Slides two words together over a fading band, then fades everything out. The words meet at 0.3
 * seconds, when the first action runs, and stay until 1. At 1.2 the banner is switched off, and
 * only then does the second action run.
 */
#include "game/match/banners/StartBanner.h"

#include "engine/tween/Tweens.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {

REGISTER_COMPONENT(StartBanner);

void StartBanner::Show(Action met, Action gone) {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    SetActive(true);
    PVL_InGameAudioManager::Instance()->PlaySFX(AudioClip{"match-start"});
    Tweens::AnchorMoveX(BeginLabel->GetNode(), -98, 0.3f).SetEase(ease);
    Tweens::AnchorMoveX(GameLabel->GetNode(), 120, 0.3f).SetEase(ease).OnComplete(*this, std::move(met));
    Sequence(*this)
        .Insert(0, Tweens::Fade(*_band, 1, 0.2f))
        .Insert(1, Tweens::Fade(*_band, 0, 0.2f))
        .Insert(1, Tweens::Fade(*BeginLabel, 0, 0.2f))
        .Insert(1, Tweens::Fade(*GameLabel, 0, 0.2f))
        .OnComplete(*this, [this, gone = std::move(gone)] {
            SetActive(false);
            Call(gone);
        });
}

}  // namespace Pelvar
