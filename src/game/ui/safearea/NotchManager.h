#pragma once

#include "game/foundation/Prelude.h"

/// The band at the top of the screen that a notch hides. A window has none.
namespace Pelvar::NotchManager {

/// Of a canvas scaled to 800 x 600, half way between its width and its height.
float CanvasScaleFactor();

Vec2 NotchSizeMax();
Vec2 NotchSizeMin();
/// What to put into a full-screen rectangle's offsets.
Vec2 NotchSizeMaxScaled();
Vec2 NotchSizeMinScaled();

/// Always true; the stored choice is not read.
bool NotchEnabled();
void SetNotchEnabled(bool enabled);
/// Tells everything that avoids the band to fit itself again.
Event<>& OnUpdateNotch();

}  // namespace Pelvar::NotchManager
