/*
 * Converts between a card's index and the scroll's position from 0 to 1, and glides the scroll to
 * a card.
 */
#include "game/modes/tables/CardPaging.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar::CardPaging {
namespace {

constexpr float GlideSeconds = 0.25f;

}  // namespace

float PositionOf(int index, int count) {
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0;
}

int Nearest(const ScrollView& scroll, int count) {
    // Among five cards, a position of 0.375 is place 1.5 and gives card 1, while 0.4 is place 1.6
    // and gives card 2.
    const float place = scroll.NormalizedPosition().x * static_cast<float>(count - 1);
    return std::clamp(static_cast<int>(std::ceil(place - 0.5f)), 0, std::max(count - 1, 0));
}

void GlideTo(ScrollView& scroll, int index, int count) {
    Tweens::Kill(scroll);
    scroll.StopMovement();
    Tweens::Value(scroll, scroll.NormalizedPosition().x, PositionOf(index, count), GlideSeconds,
                  [&scroll](float position) { scroll.SetHorizontalPosition(position); })
        .SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace Pelvar::CardPaging
