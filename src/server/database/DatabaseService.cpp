/*
 * Turns each client frame into a read, a listen or a write on the tree and answers it with one
 * reply. Refusals thrown while a request is handled are caught in `OnFrame` and become the reply's
 * error. Every change to a path's value goes through `Write` inside a store transaction, whether
 * it comes straight from a client, from a compare-and-set or from the `disconnect_writes` table.
 * That table keeps writes by user, path and peer number, until the socket with that number closes
 * or changes its user and they are made.
 */
#include "server/database/DatabaseService.h"

#include <nlohmann/json.hpp>

#include "server/accounts/Bans.h"
#include "server/database/Rules.h"
#include "server/players/LivePlayers.h"
#include "server/players/Profiles.h"

namespace server {
namespace {

using protocol::DatabaseReply;
using protocol::DatabaseRequest;
using Operation = protocol::DatabaseOperation;

// Compared after the insert, so the 32nd write is kept and the 33rd refused. Replacing the write
// at a path that already has one adds nothing to the count.
constexpr int MostHeldWritesPerUser = 32;
/// A peer's number below its server's.
constexpr int PeerNumberBits = 32;

void Require(bool allowed) {
    if (!allowed) throw Refusal(status::Forbidden, "Permission denied.");
}

/// Whatever the order of their keys.
bool AreEqual(const base::Json& left, const base::Json& right) {
    // `nlohmann::json` sorts the keys of its objects, so {"a":1,"b":2} and {"b":2,"a":1} are equal
    // once converted. Arrays must still match in order.
    return nlohmann::json(left) == nlohmann::json(right);
}

/// A field of the wrong type keeps its default when read, and the default operation is a read: only a request
/// that leaves it out means one.
bool NamesAnOperation(std::string_view payload) {
    const auto parsed = base::JsonValue::Parse(payload);
    const base::Json* operation = parsed ? base::json::Find(**parsed, "Operation") : nullptr;
    if (!operation) return true;
    // A string, a fraction or a number out of range gives false here, where the reader of the
    // request would have quietly fallen back to a read.
    const auto number = base::json::AsWholeInt(*operation);
    return number && *number >= 0 && *number <= static_cast<int>(Operation::CancelOnDisconnect);
}

/// The reply's text with the value's own in place of its null. The reply has no error, so the first such
/// member is its value.
std::string WithValue(const DatabaseReply& reply, std::string_view value) {
    constexpr std::string_view Null = R"("Value":null)";
    std::string text = base::ToJson(reply);
    // The last four characters of the match are the null itself. In {"Value":null} the match
    // starts at 1 and is 12 long, so the four characters from 9 on are replaced. The value must
    // already be JSON text, as it goes in unescaped.
    return text.replace(text.find(Null) + Null.size() - 4, 4, value);
}

}  // namespace

void DatabaseService::OnFrame(Peer& peer, const protocol::Frame& frame) {
    const auto request = base::FromJson<DatabaseRequest>(frame.Payload);
    // This error stands only if no request could be read; every other outcome replaces it.
    DatabaseReply reply{.Error = "The request is not a JSON object, or is nested too deeply."};
    // A read's value, already written as text.
    std::optional<std::string> value;
    try {
        if (request && !NamesAnOperation(frame.Payload))
            throw Refusal(status::BadRequest, "Unknown operation.");
        // Reads stay out of `Handle` because their value goes to the client as text, without being
        // built as JSON first.
        if (request && request->Operation == Operation::Get) {
            value = Read(peer, *request);
            // Clears the error set above, which `WithValue` relies on.
            reply = {};
        } else if (request) {
            reply = Handle(peer, *request);
        }
    } catch (const Refusal& refusal) {
        reply.Error = refusal.what();
    } catch (const base::SqlError& error) {
        LogError(error.what());
        reply.Error = error.GetKind() == base::SqlError::Kind::Full
                          ? "The server's disk is full, so nothing was changed."
                          : "The server could not do this.";
    }
    // Set last, since the branches above replace the whole reply. Errors carry the number too, so
    // the client can tell which listener they concern.
    if (request) reply.Listener = request->Listener;
    peer.Answer(frame, value ? WithValue(reply, *value) : base::ToJson(reply));
}

void DatabaseService::OnUserChanged(Peer& peer, const std::string& previous) {
    _listeners.RemoveForbidden(peer);
    // The held writes were stored under the previous user and are made with that user's rights,
    // not the new one's.
    Disconnect(peer, previous);
}

void DatabaseService::OnClosed(Peer& peer) {
    // Listeners are keyed by the peer's address, so none may outlast the peer.
    _listeners.RemoveAll(peer);
    Disconnect(peer, peer.UserId());
}

// With a shared database and a writer number of 3, counting starts at 3 << 32, the first peer gets
// that plus 1, and shifting right by 32 bits gives 3 again. Otherwise numbers start from 1 in each
// new service.
DatabaseService::DatabaseService(Store& store)
    : _store(store),
      _listeners(store.Tree),
      _lastPeerNumber(store.Settings.SharesDatabase ? store.Writer << PeerNumberBits : 0) {}

void DatabaseService::FinishLeftOverDisconnects() {
    // Chooses every row, even those of peers connected now, so it must run before clients are
    // served.
    _store.Transact([this] { MakeLeftOverWrites([](std::int64_t) { return true; }); });
}

void DatabaseService::MakeLeftOverWrites(const std::function<bool(std::int64_t server)>& isGone) {
    // Gathered first, so that the query is finished before `MakeHeldWrites` deletes from the same
    // table.
    std::vector<std::pair<std::string, std::int64_t>> peers;
    for (auto row = _store.Sql.Query("SELECT DISTINCT user, peer FROM disconnect_writes"); row.Step();) {
        if (isGone(row.Integer(1) >> PeerNumberBits)) peers.emplace_back(row.Text(0), row.Integer(1));
    }
    for (const auto& [userId, number] : peers) MakeHeldWrites(userId, number);
}

std::string DatabaseService::Read(Peer& peer, const DatabaseRequest& request) {
    const Path path = request.Path;
    Require(Rules::MayRead(peer.UserId(), path));
    return _store.Tree.GetText(path, request.Selection);
}

DatabaseReply DatabaseService::Handle(Peer& peer, const DatabaseRequest& request) {
    // Needs only the listener's number, so the request's path is not looked at.
    if (request.Operation == Operation::StopListening) {
        _listeners.Remove(peer, request.Listener);
        return {};
    }
    const Path path = request.Path;
    switch (request.Operation) {
        case Operation::Listen:
            Require(Rules::MayFollow(peer.UserId(), path));
            // The reply carries the first value; later ones are sent when `Announce` finds a
            // change.
            return {.Value = _listeners.Add(peer, request.Listener, path, request.Selection)};
        case Operation::Set:
            _store.Transact([&] { Write(peer.UserId(), path, request.Value, request.Priority); });
            return {};
        case Operation::CompareAndSet: return CompareAndSet(peer, path, request);
        case Operation::SetOnDisconnect:
            _store.Transact([&] { HoldForDisconnect(peer, path, request.Value); });
            return {};
        case Operation::CancelOnDisconnect:
            // Matches the user and the exact path but not the peer, so it also cancels a write
            // held by the user's earlier socket. Finding none is no error.
            _store.Sql.Execute("DELETE FROM disconnect_writes WHERE user = :user AND path = :path",
                               {{":user", peer.UserId()}, {":path", path.Text()}});
            return {};
        default: throw Refusal(status::BadRequest, "Unknown operation.");
    }
}

DatabaseReply DatabaseService::CompareAndSet(Peer& peer, const Path& path, const DatabaseRequest& request) {
    // The reply shows the current value even on a conflict, so the right to write is not enough.
    Require(Rules::MayRead(peer.UserId(), path));
    DatabaseReply reply;
    _store.Transact([&] {
        // Compared in the same transaction as the write, so nothing can change in between. If 5 is
        // expected and 7 is stored, nothing is written and the reply has the conflict and 7.
        reply.Conflict = !AreEqual(*_store.Tree.Get(path), *request.Expected);
        if (!reply.Conflict) Write(peer.UserId(), path, request.Value);
        reply.Value = _store.Tree.Get(path);
    });
    return reply;
}

void DatabaseService::Write(const std::string& userId, const Path& path, const base::Json& value,
                            std::optional<double> priority) {
    // Nobody writes without being signed in, whatever the path.
    Require(!userId.empty());
    const PlayerPaths own(userId);
    // Only a write at exactly the profile's root creates a profile; paths below it go on to the
    // checks that follow.
    if (path == own.Root) return Profiles::CreateFromClient(_store, userId, value);

    // The client takes stats or a mini profile for the sign of a whole profile, so no write may start either.
    const bool isInProfile = path.IsWithin(own.MiniProfile);
    if ((isInProfile || path.IsWithin(own.Stats)) && !Player::Exists(_store, userId)) {
        throw Refusal(status::Forbidden, "The profile has not been created.");
    }
    // Other players see the mini profile.
    if (isInProfile) Bans(_store).RefuseIfBanned(userId);
    Rules::Write(_store.Tree, userId, path, value, priority);
    // After the write, so that what is published or refreshed comes from the new values.
    if (isInProfile) {
        Player(_store, userId).Publish();
    } else if (path.IsWithin(own.OnlineStatus()) && Player::Exists(_store, userId)) {
        LivePlayers::Refresh(_store, Player(_store, userId));
    }
}

void DatabaseService::HoldForDisconnect(Peer& peer, const Path& path, const base::JsonValue& value) {
    {
        // Tried and taken back, so that a forbidden write is refused while the client can still hear it.
        const base::SqlTransaction trial(_store.Sql);
        // The transaction is never committed, so its end undoes the write.
        Write(peer.UserId(), path, value);
    }
    // A peer keeps the number of its first held write. The counter rises even when the number goes
    // unused, which only leaves gaps.
    const auto [numbered, isNew] = _peerNumbers.try_emplace(&peer, ++_lastPeerNumber);
    // Replacing takes the write over from the user's earlier socket, whose loss may be noticed only later.
    _store.Sql.Execute(
        "INSERT INTO disconnect_writes VALUES (:user, :path, :value, :peer) "
        "ON CONFLICT (user, path) DO UPDATE SET value = excluded.value, peer = excluded.peer",
        {{":user", peer.UserId()},
         {":path", path.Text()},
         {":value", value.Dump()},
         {":peer", numbered->second}});
    // Throwing here leaves the caller's transaction, which takes the insert back as well.
    if (_store.Sql.QueryInteger("SELECT count(*) FROM disconnect_writes WHERE user = :user",
                                {{":user", peer.UserId()}}) > MostHeldWritesPerUser) {
        throw Refusal(status::TooManyRequests, "Too many writes are waiting for the disconnect.");
    }
}

void DatabaseService::Disconnect(Peer& peer, const std::string& userId) {
    // Taking the number out makes a second call do nothing, and a peer that goes on under another
    // user gets a new one. Peers that never held a write cost no transaction.
    if (const auto numbered = _peerNumbers.extract(&peer)) {
        _store.Transact([&] { MakeHeldWrites(userId, numbered.mapped()); });
    }
}

void DatabaseService::MakeHeldWrites(const std::string& userId, std::int64_t peerNumber) {
    // Sorted by path, so a write at "a" is made before one at "a/b", in whatever order the delete
    // returns them. It also lets the delete finish before the writes begin.
    std::map<std::string, std::string> writes;
    for (auto row = _store.Sql.Query(
             "DELETE FROM disconnect_writes WHERE user = :user AND peer = :peer RETURNING path, value",
             {{":user", userId}, {":peer", peerNumber}});
         row.Step();) {
        writes[row.Text(0)] = row.Text(1);
    }
    for (const auto& [path, value] : writes) {
        try {
            // One transaction for each write, so a refusal undoes that write alone and the others
            // are still made. Errors of other kinds leave the function and end the caller's
            // transaction.
            base::SqlTransaction attempt(_store.Sql);
            Write(userId, path, base::Json::parse(value));
            attempt.Commit();
        } catch (const Refusal&) {
            // It was allowed when it was asked for and no longer is. Nobody is left to tell.
        }
    }
}

}  // namespace server
