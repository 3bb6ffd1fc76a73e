#pragma once

#include "engine/tween/Curve.h"
#include "game/foundation/Prelude.h"

/// The game's easing curves. Two of them run from 1 to 0, which is how things are hidden: put the element in
/// its hidden state and tween towards the shown one, and it is seen to leave.
namespace Pelvar::AnimationCurves {

/// From 0 to 1, soft at both ends.
const Curve& STANDARD_EASE_IN();
/// From 1 to 0, soft at both ends.
const Curve& STANDARD_EASE_OUT();
/// From 0 to 1, quick at first.
const Curve& ACCELERATE_EASE();
/// From 1 to 0, slow at first.
const Curve& DECCELERATE_EASE();
/// Up to 1 in four fifths of the time, and back to 0.
const Curve& SUCCESS_CURVE();

}  // namespace Pelvar::AnimationCurves
