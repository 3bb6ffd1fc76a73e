#pragma once

#include <map>
#include <string>

#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Singleton.h"

namespace Pelvar {

/// Owns the scene's web requests. Once the scene is gone they still finish on the wire, but call nobody.
class NetworkinMan : public Singleton<NetworkinMan> {
public:
    static inline HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly};

    /// The idempotency keys of the calls that the server has not answered, by call. They go with the scene,
    /// so the next match's stake is never taken for a retry of this one's.
    std::map<std::string, std::string> UnansweredCalls;
};

}  // namespace Pelvar
