/*
 * Collects log messages in one string shared by the whole process: Awake hooks the log, and
 * AddToLog appends and trims.
 */
#include "game/foundation/PVL_CaptureLogs.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/gui/Layout.h"

namespace Pelvar {
namespace {

std::string captured;

}  // namespace

REGISTER_COMPONENT(PVL_CaptureLogs);

const std::string& PVL_CaptureLogs::Log() {
    return captured;
}

void PVL_CaptureLogs::AddToLog(std::string_view logString, std::string_view stackTrace, LogLevel type) {
    const char* typeName = type == LogLevel::Error ? "Error" : type == LogLevel::Warning ? "Warning" : "Log";
    fmt::format_to(std::back_inserter(captured), "{}\n{}\n{}\n\n", typeName, logString, stackTrace);
    // Cuts after the first line break within the newest 128 KiB, so the kept text starts on a
    // whole line.
    if (captured.size() > MaxSize) captured.erase(0, captured.find('\n', captured.size() - MaxSize / 2) + 1);
}

void PVL_CaptureLogs::Awake() {
    InstancerPersistant::Awake();
    // A second instance must not hook the log, or messages would be recorded twice.
    if (!IsInstance()) return;
    Log::Hook().Add(*this, [](LogLevel level, std::string_view message) { AddToLog(message, {}, level); });
}

}  // namespace Pelvar
