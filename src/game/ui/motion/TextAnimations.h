#pragma once

#include "engine/gui/Element.h"
#include "engine/tween/Curve.h"
#include "game/foundation/Instancer.h"

namespace Pelvar {

enum class AnimTypes { transform, scale, fade };

/// Moves the messages of the gameplay scene.
class TextAnimations : public Instancer<TextAnimations> {
public:
    Element<Node> FoulText{this, "FoulText"};
    Element<Node> FoulDescription{this, "FoulDescription"};

    /// Tweens the target to that anchored position. Types other than `transform` do nothing and never call
    /// back.
    void AnimateText(Node& target, float seconds, Vec2 position, AnimTypes type, const Curve& curve,
                     Action onComplete = {});
};

}  // namespace Pelvar
