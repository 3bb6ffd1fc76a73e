#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/foundation/Instancer.h"

namespace Pelvar {

/// Keeps a copy of the log, for the player to send to the operators.
class PVL_CaptureLogs : public InstancerPersistant<PVL_CaptureLogs> {
public:
    /// Beyond this many bytes the older half is dropped.
    static constexpr std::size_t MaxSize = 256 * 1024;

    static const std::string& Log();
    static void AddToLog(std::string_view logString, std::string_view stackTrace, LogLevel type);

    void Awake() override;
};

}  // namespace Pelvar
