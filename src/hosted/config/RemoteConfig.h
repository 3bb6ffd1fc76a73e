#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

#include "base/Json.h"
#include "hosted/http/Http.h"

namespace hosted {

/// Texts by key that the operators publish. Fetched values are kept on the device between runs.
class RemoteConfig : public engine::Object {
public:
    using Values = std::map<std::string, std::string>;
    enum class FetchStatus { Success, Failure, Pending };

    RemoteConfig(Connection& connection, Http& http);

    std::chrono::milliseconds FetchTimeout = std::chrono::seconds(60);

    void SetDefaults(Values defaults) { _defaults = std::move(defaults); }
    /// Asks the server, unless the values in hand are younger than `maxAge`. A failure keeps them.
    void Fetch(std::chrono::milliseconds maxAge, Callback<> onDone);
    /// Puts the values fetched last, in this run or an earlier one, into use.
    void Activate() { _active = _fetched.Entries; }
    /// `Pending` until a fetch has ended.
    FetchStatus LastFetchStatus() const { return _status; }

    /// The activated value, else the default, else empty.
    std::string GetValue(const std::string& key) const;

private:
    struct Fetched {
        std::int64_t Time = 0;
        Values Entries;

        JSON_FIELDS(Time, Entries)
    };

    std::filesystem::path File() const;

    Connection& _connection;
    Http& _http;
    Values _defaults;
    Fetched _fetched;
    Values _active;
    FetchStatus _status = FetchStatus::Pending;
};

}  // namespace hosted
