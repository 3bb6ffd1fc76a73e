/*
 * Fetches published texts from the server, caches them in a file and looks them up by key. Fetched
 * values do not show in `GetValue` until `Activate` copies them, so a fetch alone changes nothing
 * for readers.
 */
#include "hosted/config/RemoteConfig.h"

#include "base/Files.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "protocol/Routes.h"

namespace hosted {
namespace {

std::int64_t Now() {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

}  // namespace

RemoteConfig::RemoteConfig(Connection& connection, Http& http)
    : _connection(connection),
      _http(http),
      _fetched(base::FromJson<Fetched>(base::ReadFile(File()).value_or("")).value_or(Fetched{})) {}

void RemoteConfig::Fetch(std::chrono::milliseconds maxAge, Callback<> onDone) {
    const auto finish = [this, onDone](std::string error) {
        _status = error.empty() ? FetchStatus::Success : FetchStatus::Failure;
        engine::Call(onDone, Result<>{.Error = std::move(error)});
    };
    // With a `maxAge` of 600000, values from 1000000 are fresh at 1500000 and fetched again from
    // 1600000 on. A time in the future, as after the clock was set back, also counts as stale.
    if (_fetched.Time <= Now() && _fetched.Time > Now() - maxAge.count()) {
        return engine::Dispatcher::Enqueue(*this, [finish] { finish({}); });
    }

    auto request = HttpRequest::Get(_connection.Url(protocol::ConfigurationPath));
    request.Timeout = FetchTimeout;
    _http.Send(std::move(request), [this, finish](const Result<HttpReply>& reply) {
        if (!reply) return finish(reply.Error);
        auto entries = base::FromJson<Values>(reply.Value.Body);
        if (!entries) return finish("The server's answer cannot be read.");
        // Replaces the whole set, so keys the server no longer sends disappear. A failed save
        // still counts as a successful fetch.
        _fetched = {Now(), std::move(*entries)};
        if (!File().empty() && !base::WriteFileAtomically(File(), base::ToJson(_fetched))) {
            engine::Log::Warning("The configuration cannot be saved to " + File().string());
        }
        finish({});
    });
}

std::string RemoteConfig::GetValue(const std::string& key) const {
    // An activated value wins even when it is an empty text.
    for (const Values* values : {&_active, &_defaults}) {
        if (const auto found = values->find(key); found != values->end()) return found->second;
    }
    return {};
}

std::filesystem::path RemoteConfig::File() const {
    const auto& folder = _connection.Settings().StateFolder;
    return folder.empty() ? folder : folder / "configuration.json";
}

}  // namespace hosted
