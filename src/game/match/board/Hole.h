#pragma once

#include "engine/tween/Animator.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// One of the four corner pockets. Remote calls name it by its index in `Board::Holes`.
class Hole : public Component {
public:
    Ref<engine::Animator> Animator;

    Vec2 Position() const { return GetNode().Position(); }
    /// The shine that greets a puck.
    void PlayAnimation() const { Animator->SetTrigger("Shine"); }

    void Awake() override;
};

}  // namespace Pelvar
