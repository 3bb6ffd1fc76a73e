#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/SqlConnection.h"
#include "server/accounts/SignIn.h"
#include "server/database/DatabaseService.h"
#include "server/functions/Sittings.h"
#include "server/functions/Throttles.h"
#include "server/net/Http.h"
#include "server/net/Hub.h"
#include "server/operator/Seed.h"
#include "server/push/PushService.h"
#include "server/rooms/ListedRoom.h"
#include "server/store/Store.h"

namespace server {

/// Everything that the server does with its store, which is all but the network and the rooms. For one
/// thread.
class Application {
public:
    explicit Application(Settings settings);

    /// Makes what a new data folder still lacks and takes a while to make. With `PaintsSeedWhileListening`,
    /// call it on a thread of its own once requests are served, with `onStore` running each use of the store
    /// on the store's thread, so that a game with the server inside shows its first frame and signs in
    /// meanwhile; otherwise the constructor does. An exception from `onStore` ends it early.
    void FinishSeeding(const OnStore& onStore);

    /// The most bytes that a request to this path may carry.
    static std::size_t BodyLimit(std::string_view path);
    /// May throw; see `Respond`.
    HttpResponse Handle(const HttpRequest& request);
    /// Whether the request is a call of a function that needs nothing of this server but its store and
    /// sittings, and so may run on another connection of this server's (`CallPool`), by `Call`.
    bool IsPooledCall(const HttpRequest& request) const;
    /// From any thread, with a store of that thread's own.
    HttpResponse Call(Store& store, Sittings& sittings, const HttpRequest& request);
    /// The token that a request carries, a function's in its form and any other's in its header; empty if
    /// none.
    static std::string TokenOf(const HttpRequest& request);
    /// What another connection of this server's has committed, for the clients here.
    void AnnounceOwn(const Effects& effects);

    Store& Data() { return _store; }
    Hub& Sockets() { return _hub; }
    /// From any thread.
    const ListenedPaths& Listened() const { return _database.Listened(); }
    /// What the rooms tell of a user's sitting down or getting up, in the order in which it happened.
    void Record(const Sitting& sitting);
    /// Call about once a second: runs the jobs that are due and notices what an operator has changed.
    void Tick();
    /// With a shared database: tells the clients what the other servers have committed, as `ChangeFeed`
    /// hands it out.
    void HearOtherServers(const std::vector<Effects>& heard);
    /// With a shared database: where clients reach this server, from its start on.
    void Advertise(std::string address) { _address = std::move(address); }
    /// With a shared database: lists this server's rooms, if they have changed, and gives the other
    /// servers' rooms, each naming its server; nothing if that failed, and this server's rooms are then to be
    /// listed again at the next exchange.
    std::optional<std::vector<ListedRoom>> ExchangeRooms(const std::optional<std::vector<ListedRoom>>& mine);

    /// What `/health` answers: whether the database can be reached on this connection.
    static HttpResponse Health(base::SqlConnection& sql);

private:
    void Announce(const Effects& effects);
    /// Says that this server is alive, and makes the writes on disconnect of the clients of those that died.
    void KeepCompany();

    Store _store;
    Sittings _sittings{_store};
    Throttles _throttles{_store.Settings.Limits};
    SignIn _signIn{_store};
    ClientLimit _reports;
    /// Those of the reports that come signed with an account's token, counted for the account too.
    ClientLimit _accountReports;
    Hub _hub{_store};
    DatabaseService _database{_store};
    PushService _push{_hub};
    /// Those sharing the database when this server last looked, itself among them.
    std::set<std::int64_t> _livingServers;
    /// Since when this server has reached the database without a failure in between, in milliseconds since
    /// 1970; nothing while it cannot.
    std::optional<std::int64_t> _inTouchSince = 0;
    std::string _address;
};

}  // namespace server
