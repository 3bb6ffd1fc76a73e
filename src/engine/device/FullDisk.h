#pragma once

#include "engine/core/Event.h"

/// The disk beneath the data folder, when it fills up while the game runs.
namespace engine::FullDisk {

/// Raised on the main thread each time that something the game keeps in its data folder could not be
/// written for want of room: its settings, or a call that the server inside the game refused for that.
/// What was written before stays as it was.
Event<>& Noticed();

/// Whether a failed write's `errno` says that the disk, or the user's share of it, is full.
bool IsFull(int error);

}  // namespace engine::FullDisk
