#pragma once

#include "engine/core/Event.h"

namespace hosted {

/// Raised on the main thread, before the request's own callback, for each request that a server refused
/// because its disk is full. Nothing was changed, and the same request succeeds once there is room.
engine::Event<>& ServerDiskFull();

}  // namespace hosted
