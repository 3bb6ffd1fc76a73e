#pragma once

/// The player's stored switches of the aim, both on at first. The match's settings page sets them.
namespace Pelvar::AimSettings {

/// The preview of where a shot will hit.
bool CollisionCursorEnabled();
void SetCollisionCursorEnabled(bool enabled);
/// The camera follows a drag towards the board's edge.
bool EdgeZoomEnabled();
void SetEdgeZoomEnabled(bool enabled);

}  // namespace Pelvar::AimSettings
