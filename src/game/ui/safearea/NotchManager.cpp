/*
 * Measures the band above the safe area and converts it from screen to canvas units.
 */
#include "game/ui/safearea/NotchManager.h"

#include "engine/core/Screen.h"
#include "engine/device/Prefs.h"

namespace Pelvar::NotchManager {

float CanvasScaleFactor() {
    // The geometric mean of both ratios: 1600 x 600 gives the root of 2 x 1, about 1.41.
    return std::sqrt(Screen::Width / 800 * Screen::Height / 600);
}

Vec2 NotchSizeMax() {
    return {0, Screen::Height - Screen::SafeArea.Max.y};
}

Vec2 NotchSizeMin() {
    return {};
}

Vec2 NotchSizeMaxScaled() {
    // Negative, because a top edge moves down by a negative offset: a band of 90 at factor 1.5
    // gives -60.
    return NotchSizeMax() / -CanvasScaleFactor();
}

Vec2 NotchSizeMinScaled() {
    return NotchSizeMin() / CanvasScaleFactor();
}

bool NotchEnabled() {
    return true;
}

void SetNotchEnabled(bool enabled) {
    Prefs::SetInt("Notch-Enabled", enabled ? 1 : 0);
    OnUpdateNotch()();
}

Event<>& OnUpdateNotch() {
    static Event<> event;
    return event;
}

}  // namespace Pelvar::NotchManager
