/*
 * Starts one looping sequence per ring when enabled and kills them when disabled.
 */
#include "game/match/powder/PowderRings.h"

#include "engine/tween/Tweens.h"

namespace Pelvar {

REGISTER_COMPONENT(PowderRings);

void PowderRings::OnEnable() {
    for (int ring = 0; ring < std::ssize(_circleAnimSeq); ++ring) PulseRing(ring);
}

void PowderRings::OnDisable() {
    for (const Tween& ring : _circleAnimSeq) ring.Kill();
}

void PowderRings::PulseRing(int ring) {
    Image& circle = *Circles[ring];
    // Ring 0 shrinks from 0 to 2 seconds, ring 1 from 0.2 to 2.2. As each restarts on its own
    // completion, their offset grows by 0.2 seconds a round.
    const float lag = 0.2f * static_cast<float>(ring);
    circle.GetNode().SetLocalScale(1);
    _circleAnimSeq[ring] = Sequence(*this)
                               .Insert(0, Tweens::Fade(circle, 1, 0.2f))
                               .Insert(lag, Tweens::Scale(circle.GetNode(), 0, 2))
                               .Insert(lag + 0.5f, Tweens::Fade(circle, 0, 1))
                               .OnComplete(*this, [this, ring] { PulseRing(ring); });
}

}  // namespace Pelvar
