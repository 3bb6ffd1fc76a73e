/*
 * Keeps two on/off choices in the stored preferences as the integers 1 and 0. A key that was never
 * written reads as 1, and a stored value other than 1 reads as off.
 */
#include "game/match/discs/AimSettings.h"

#include "engine/device/Prefs.h"
#include "game/foundation/Prelude.h"

namespace Pelvar::AimSettings {
namespace {

constexpr const char* CollisionCursorKey = "Collision-Cursor-Enabled";
constexpr const char* EdgeZoomKey = "Edge-Zoom-Enabled";

}  // namespace

bool CollisionCursorEnabled() {
    return Prefs::GetInt(CollisionCursorKey, 1) == 1;
}

void SetCollisionCursorEnabled(bool enabled) {
    Prefs::SetInt(CollisionCursorKey, enabled);
}

bool EdgeZoomEnabled() {
    return Prefs::GetInt(EdgeZoomKey, 1) == 1;
}

void SetEdgeZoomEnabled(bool enabled) {
    Prefs::SetInt(EdgeZoomKey, enabled);
}

}  // namespace Pelvar::AimSettings
