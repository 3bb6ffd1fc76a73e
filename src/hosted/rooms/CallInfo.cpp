#include "hosted/rooms/CallInfo.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace hosted {

bool CallInfo::Require(bool condition, std::string_view problem) const {
    if (!condition) {
        // The name is a peer's text: escape and shorten it.
        engine::Log::Warning(
            fmt::format("[Rooms] Dropped {:?} from actor {}: {}", Method.substr(0, 64), Sender, problem));
    }
    return condition;
}

}  // namespace hosted
