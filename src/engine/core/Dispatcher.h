#pragma once

#include "engine/core/Object.h"

/// The one door from other threads to the main thread.
namespace engine::Dispatcher {

/// Runs the action at the start of the next frame, in the order queued, unless its owner is gone by then.
/// Safe from any thread, given a `Lifetime` that was copied on the main thread.
void Enqueue(Lifetime owner, Action action);
/// For an action that touches only process-wide state, or is already guarded.
void Enqueue(Action action);

/// Runs what is queued now; what those actions queue waits for the next call.
void Drain();
void Discard();

}  // namespace engine::Dispatcher
