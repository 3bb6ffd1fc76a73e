#include "hosted/database/Database.h"

#include <fmt/format.h>

#include <chrono>
#include <random>

#include "protocol/Database.h"

namespace hosted {
namespace {

using protocol::Channel;
using protocol::DatabaseReply;
using protocol::DatabaseRequest;
using Operation = protocol::DatabaseOperation;

constexpr int UpdateAttempts = 25;

Snapshot SnapshotOf(std::string_view path, base::JsonValue value) {
    while (path.ends_with('/')) path.remove_suffix(1);
    return {std::string(path.substr(path.rfind('/') + 1)), std::move(value)};
}

}  // namespace

Database::Database(Connection& connection, Auth& auth) : _connection(connection) {
    _connection.Received(Channel::Database).Add(*this, [this](std::string_view payload) {
        if (const auto event = base::FromJson<DatabaseReply>(payload)) Deliver(*event);
    });
    _connection.ConnectedChanged.Add(*this, [this](bool connected) {
        if (connected) Renew();
    });
    auth.UserChanged.Add(*this, [this] { _disconnectWrites.clear(); });
}

void Database::Get(const std::string& path, const Query& query, Callback<Snapshot> onDone) {
    Ask({.Operation = Operation::Get, .Path = path, .Selection = query}, [path, onDone](const auto& reply) {
        engine::Call(onDone, Result<Snapshot>{SnapshotOf(path, reply.Value.Value), reply.Error});
    });
}

Database::ListenerId Database::Listen(const engine::Lifetime& owner, const std::string& path,
                                      Callback<Snapshot> onValue, const Query& query) {
    for (auto next = _listeners.begin(); next != _listeners.end();) {
        if (const auto& [id, listener] = *next++; !listener.Owner) StopListening(id);
    }
    _listeners.emplace(++_lastListener, Listener{owner, path, query, std::move(onValue)});
    Subscribe(_lastListener);
    return _lastListener;
}

void Database::StopListening(ListenerId listener) {
    if (_listeners.erase(listener) == 0) return;
    const DatabaseRequest request{.Operation = Operation::StopListening, .Listener = listener};
    _connection.Send(Channel::Database, base::ToJson(request));
}

void Database::Set(const std::string& path, const base::JsonValue& value, Callback<> onDone) {
    Write({Operation::Set, path, value}, std::move(onDone));
}

void Database::SetWithPriority(const std::string& path, const base::JsonValue& value, double priority,
                               Callback<> onDone) {
    Write({Operation::Set, path, value, priority}, std::move(onDone));
}

std::string Database::Push(const std::string& path, const base::JsonValue& value, Callback<> onDone) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    _lastPushTime = std::max<std::int64_t>(_lastPushTime + 1, now / std::chrono::microseconds(1));
    const std::string key = fmt::format("p{:014x}{:08x}", _lastPushTime, std::random_device()());
    Set(path + "/" + key, value, std::move(onDone));
    return key;
}

void Database::Remove(const std::string& path, Callback<> onDone) {
    Set(path, {}, std::move(onDone));
}

void Database::Update(const std::string& path, Change change, Callback<Snapshot> onDone) {
    Get(path, [=, this](const Result<Snapshot>& current) {
        current ? TryUpdate(path, current.Value, change, UpdateAttempts, onDone)
                : engine::Call(onDone, current);
    });
}

void Database::TryUpdate(const std::string& path, const Snapshot& current, Change change, int attemptsLeft,
                         Callback<Snapshot> onDone) {
    if (attemptsLeft == 0)
        return engine::Call(onDone, Result<Snapshot>{.Error = "The value keeps changing."});
    const auto changed = change(current);
    if (!changed) return engine::Call(onDone, Result<Snapshot>{current});
    Ask({.Operation = Operation::CompareAndSet, .Path = path, .Value = *changed, .Expected = current.Value},
        [=, this](const Result<DatabaseReply>& reply) {
            const Snapshot standing = SnapshotOf(path, reply.Value.Value);
            if (reply.Value.Conflict) return TryUpdate(path, standing, change, attemptsLeft - 1, onDone);
            engine::Call(onDone, Result<Snapshot>{standing, reply.Error});
        });
}

void Database::SetOnDisconnect(const std::string& path, const base::JsonValue& value, Callback<> onDone) {
    _disconnectWrites[path] = value;
    Write({Operation::SetOnDisconnect, path, value}, std::move(onDone));
}

void Database::RemoveOnDisconnect(const std::string& path, Callback<> onDone) {
    SetOnDisconnect(path, {}, std::move(onDone));
}

void Database::CancelOnDisconnect(const std::string& path, Callback<> onDone) {
    _disconnectWrites.erase(path);
    Write({Operation::CancelOnDisconnect, path}, std::move(onDone));
}

void Database::Ask(const DatabaseRequest& request, Callback<DatabaseReply> onReply) {
    _connection.Request(Channel::Database, base::ToJson(request),
                        [onReply](const Result<std::string>& answer) {
                            if (!answer) return onReply({.Error = answer.Error});
                            const auto reply = base::FromJson<DatabaseReply>(answer.Value);
                            if (!reply) return onReply({.Error = "The server's answer cannot be read."});
                            onReply({*reply, reply->Error});
                        });
}

void Database::Write(const DatabaseRequest& request, Callback<> onDone) {
    Ask(request, [onDone](const auto& reply) { engine::Call(onDone, Result<>{.Error = reply.Error}); });
}

void Database::Subscribe(ListenerId id) {
    Listener& listener = _listeners.at(id);
    listener.Subscribing = true;
    Ask({.Operation = Operation::Listen,
         .Path = listener.Path,
         .Selection = listener.Selection,
         .Listener = id},
        [this, id](const Result<DatabaseReply>& reply) {
            if (const auto found = _listeners.find(id); found != _listeners.end())
                found->second.Subscribing = false;
            // A lost connection leaves no reply to deliver; the listener is renewed with the next one.
            Deliver(reply.Value);
        });
}

void Database::Deliver(const DatabaseReply& event) {
    const auto found = _listeners.find(event.Listener);
    if (found == _listeners.end()) return;
    Listener& listener = found->second;
    if (!listener.Owner) return StopListening(event.Listener);
    if (event.Error.empty() && listener.LastValue == event.Value) return;

    listener.LastValue = event.Value;
    const Result<Snapshot> result{SnapshotOf(listener.Path, event.Value), event.Error};
    const auto onValue = listener.OnValue;
    if (!result) _listeners.erase(found);
    engine::Call(onValue, result);
}

void Database::Renew() {
    for (const auto& [id, listener] : _listeners) {
        if (listener.Owner && !listener.Subscribing) Subscribe(id);
    }
    for (const auto& [path, value] : _disconnectWrites) {
        Write({Operation::SetOnDisconnect, path, value}, nullptr);
    }
}

}  // namespace hosted
