/*
 * Holds the settings as one JSON object in memory, read from the data folder on first access and
 * written back at the end of a frame in which something changed. The free functions all go through
 * the world's single `Store`, whose destructor makes a last attempt to write. The path is fixed
 * when the `Store` is made, so the data folder must be set before any setting is touched.
 */
#include "engine/device/Prefs.h"

#include <nlohmann/json.hpp>

#include <cerrno>

#include "base/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/FullDisk.h"

namespace engine::Prefs {
namespace {

using nlohmann::json;

class Store {
public:
    Store() : _path(Device::DataFolder() / "settings.json") {
        // Subscribed before the early return below, so that a run that starts without a file still
        // saves.
        World::Current().FrameEnded.Add(_owner, [this] { Save(); });
        const auto text = base::ReadFile(_path);
        if (!text) return;
        // With exceptions off, malformed text gives a discarded value. That is no object, so it
        // ends in the warning below, as does valid JSON of another kind, such as an array.
        json stored = json::parse(*text, nullptr, false);
        if (stored.is_object()) {
            _values = std::move(stored);
        } else {
            // Nothing is marked as changed here, so the damaged file stays on disk until a change
            // is saved.
            Log::Warning(_path.string() + " is damaged, so the settings start anew");
        }
    }

    ~Store() { Save(true); }

    // The pointer leads into `_values`, so use it before the next change.
    const json* Find(std::string_view key) const {
        const auto value = _values.find(key);
        return value == _values.end() ? nullptr : &*value;
    }

    void Set(std::string_view key, json value) {
        // A new key starts as null, which differs from any number or string and so counts as a
        // change. Setting an equal value causes no write.
        json& stored = _values[key];
        if (stored != value) Change();
        stored = std::move(value);
    }

    void Erase(std::string_view key) {
        if (_values.erase(key) > 0) Change();
    }

    void Clear() {
        _values.clear();
        Change();
    }

    /// After a failed write, the settings are written again at the end of the frame of the next change, and
    /// when the game ends; the failure is told once, until a write succeeds.
    void Save(bool last = false) {
        // While writes fail, each change buys one more try: the exchange clears the mark, and
        // later frames return here until `Change` sets it again.
        if (!_changed || (_failed && !std::exchange(_changedSinceFailure, false) && !last)) return;
        // The `replace` handler substitutes invalid UTF-8, where the default one would throw.
        if (base::WriteFileAtomically(_path, _values.dump(2, ' ', false, json::error_handler_t::replace))) {
            _changed = _failed = false;
            return;
        }
        // Copied at once, since logging may overwrite `errno`.
        const int reason = errno;
        if (std::exchange(_failed, true)) return;
        Log::Error("The settings could not be written to " + _path.string());
        // The world is going when it is the last.
        if (FullDisk::IsFull(reason) && !last) FullDisk::Noticed()();
    }

private:
    void Change() {
        _changed = true;
        _changedSinceFailure = _failed;
    }

    Object _owner;
    std::filesystem::path _path;
    json _values = json::object();
    bool _changed = false;
    /// The last write failed; what it held is still to be written.
    bool _failed = false;
    bool _changedSinceFailure = false;
};

Store& Values() {
    return World::Current().Service<Store>();
}

}  // namespace

bool HasKey(std::string_view key) {
    return Values().Find(key) != nullptr;
}

int GetInt(std::string_view key, int fallback) {
    const json* value = Values().Find(key);
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const json* value = Values().Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    Values().Set(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Values().Set(key, value);
}
void DeleteKey(std::string_view key) {
    Values().Erase(key);
}
void DeleteAll() {
    Values().Clear();
}

}  // namespace engine::Prefs
