#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "hosted/auth/Auth.h"
#include "hosted/database/Snapshot.h"
#include "protocol/Query.h"

namespace protocol {
struct DatabaseRequest;
struct DatabaseReply;
}  // namespace protocol

namespace hosted {

using Query = protocol::Query;

/// The server's JSON tree, with the signed-in player's rights. A path is keys joined by "/". A missing node
/// reads as null; writing null, or an empty list or object, removes. Requests take effect in the order made,
/// and fail if the server cannot be reached. Make values with `base::ToJsonValue` or
/// `base::JsonValue::Parse`.
class Database : public engine::Object {
public:
    using ListenerId = std::int64_t;

    Database(Connection& connection, Auth& auth);

    void Get(const std::string& path, Callback<Snapshot> onDone) { Get(path, {}, std::move(onDone)); }
    void Get(const std::string& path, const Query& query, Callback<Snapshot> onDone);

    /// Delivers the present value and then every change, across reconnects, until `StopListening` or the end
    /// of `owner`. A refusal by the server, as after signing out, is delivered as an error and ends it.
    ListenerId Listen(const engine::Lifetime& owner, const std::string& path, Callback<Snapshot> onValue,
                      const Query& query = {});
    void StopListening(ListenerId listener);

    void Set(const std::string& path, const base::JsonValue& value, Callback<> onDone = {});
    void SetWithPriority(const std::string& path, const base::JsonValue& value, double priority,
                         Callback<> onDone = {});
    /// Adds a child under a new key, which sorts after those made earlier, and returns the key.
    std::string Push(const std::string& path, const base::JsonValue& value, Callback<> onDone = {});
    void Remove(const std::string& path, Callback<> onDone = {});

    /// Compare-and-set: replaces the value by what `change` makes of it, and starts again if somebody else
    /// wrote in between. `change` returns nothing to leave the value alone. Answers with the value that
    /// stands.
    using Change = std::function<std::optional<base::JsonValue>(const Snapshot& current)>;
    void Update(const std::string& path, Change change, Callback<Snapshot> onDone = {});

    /// Has the server make this write when the connection ends or the player signs out. Renewed after each
    /// reconnect, for as long as the same player is signed in.
    void SetOnDisconnect(const std::string& path, const base::JsonValue& value, Callback<> onDone = {});
    void RemoveOnDisconnect(const std::string& path, Callback<> onDone = {});
    void CancelOnDisconnect(const std::string& path, Callback<> onDone = {});

private:
    struct Listener {
        engine::Lifetime Owner;
        std::string Path;
        Query Selection;
        Callback<Snapshot> OnValue;
        std::optional<base::JsonValue> LastValue;
        bool Subscribing = false;
    };

    void Ask(const protocol::DatabaseRequest& request, Callback<protocol::DatabaseReply> onReply);
    void Write(const protocol::DatabaseRequest& request, Callback<> onDone);
    void TryUpdate(const std::string& path, const Snapshot& current, Change change, int attemptsLeft,
                   Callback<Snapshot> onDone);
    void Subscribe(ListenerId id);
    void Deliver(const protocol::DatabaseReply& event);
    void Renew();

    Connection& _connection;
    std::map<ListenerId, Listener> _listeners;
    ListenerId _lastListener = 0;
    std::map<std::string, base::JsonValue> _disconnectWrites;
    std::int64_t _lastPushTime = 0;
};

}  // namespace hosted
