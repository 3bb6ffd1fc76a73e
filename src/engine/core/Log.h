#pragma once

#include <exception>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Writes to standard error. Safe from any thread.
namespace Log {

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

/// Messages below this level are not printed; the hook still gets them.
void SetPrintLevel(LogLevel level);
/// Raised for each message that the main thread logs.
Event<LogLevel, std::string_view>& Hook();
int ErrorCount();

}  // namespace Log

/// Runs game code for the engine: an exception is logged, and the frame goes on with the next object.
template <class F>
void RunLogged(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
}

}  // namespace engine
