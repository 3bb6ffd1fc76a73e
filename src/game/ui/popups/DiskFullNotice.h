#pragma once

/// Tells the player that the disk beneath the data folder has filled up while the game runs.
namespace Pelvar::DiskFullNotice {

/// The popup that names the folder, unless it is open already. The popup canvas shows it at each write that
/// failed for want of room.
void Show();
/// While it is open, a general error that a failed call shows after it is left out, as this one says more.
bool IsOpen();

}  // namespace Pelvar::DiskFullNotice
