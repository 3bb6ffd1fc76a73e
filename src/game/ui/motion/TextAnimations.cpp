/*
 * Tweens a node to an anchored position with the caller's duration and curve, and hands the
 * completion callback to the tween with this component.
 */
#include "game/ui/motion/TextAnimations.h"

#include "engine/gui/Layout.h"
#include "engine/tween/Tweens.h"

namespace Pelvar {

REGISTER_COMPONENT(TextAnimations);

void TextAnimations::AnimateText(Node& target, float seconds, Vec2 position, AnimTypes type,
                                 const Curve& curve, Action onComplete) {
    if (type != AnimTypes::transform) return;
    Tweens::AnchorMove(target, position, seconds).SetEase(curve).OnComplete(*this, std::move(onComplete));
}

}  // namespace Pelvar
