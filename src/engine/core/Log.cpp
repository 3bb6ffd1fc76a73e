/*
 * Prints messages from the print level upwards and passes those of the main thread on to the hook.
 * The three log functions all go through `Write`, which can run on several threads at once, so the
 * level and the error count are atomic. The hook is raised after printing and regardless of the
 * print level.
 */
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace engine::Log {
namespace {

// Set during static initialisation, so the thread that runs it counts as the main one.
const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<LogLevel> printLevel = LogLevel::Info;
std::atomic<int> errorCount = 0;

void Write(LogLevel level, std::string_view label, std::string_view message) {
    if (level >= printLevel) std::fputs(fmt::format("{}{}\n", label, message).c_str(), stderr);

    // A hook that logs must not hear itself.
    static bool inHook = false;
    // The thread test comes first, so `inHook` is touched by the main thread alone and needs no
    // lock.
    if (std::this_thread::get_id() != mainThread || inHook) return;
    inHook = true;
    // An exception from a hook comes back through `Error` while `inHook` is still set: it is
    // printed and counted, but not raised again.
    RunLogged([&] { Hook()(level, message); });
    inHook = false;
}

}  // namespace

void Info(std::string_view message) {
    Write(LogLevel::Info, "", message);
}

void Warning(std::string_view message) {
    Write(LogLevel::Warning, "warning: ", message);
}

void Error(std::string_view message) {
    ++errorCount;
    Write(LogLevel::Error, "error: ", message);
}

void SetPrintLevel(LogLevel level) {
    printLevel = level;
}

Event<LogLevel, std::string_view>& Hook() {
    // Never destroyed: destructors of other statics may still log.
    static auto* const hook = new Event<LogLevel, std::string_view>;
    return *hook;
}

int ErrorCount() {
    return errorCount;
}

}  // namespace engine::Log
