#include "hosted/crash/CrashLog.h"

#include "engine/core/World.h"

namespace hosted::CrashLog {

namespace {

struct Collection {
    bool Enabled = false;
};

void Write(std::string_view kind, std::string_view text, const Parameters& parameters = {}) {
    if (engine::World::Exists() && engine::World::Current().Service<Collection>().Enabled) {
        File.Append(kind, text, parameters);
    }
}

}  // namespace

void SetCollectionEnabled(bool enabled) {
    engine::World::Current().Service<Collection>().Enabled = enabled;
}

void SetUserId(std::string_view userId) {
    Write("user", userId);
}

void SetCustomKey(std::string_view key, std::string_view value) {
    Write("key", key, {{"value", std::string(value)}});
}

void Log(std::string_view message) {
    Write("log", message);
}

void LogException(std::string_view description) {
    Write("exception", description);
}

}  // namespace hosted::CrashLog
