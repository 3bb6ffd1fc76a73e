#pragma once

#include <chrono>
#include <cstdint>

#include "protocol/Routes.h"
#include "server/net/ClientLimit.h"

namespace server {

/// What one client may take of what every client shares. Each is far above what an honest game does, so
/// that only a flood meets it.
struct Limits {
    /// From the moment a connection waits for a request until the request, body included, has arrived whole.
    std::chrono::milliseconds RequestDeadline = std::chrono::seconds(10);
    /// A longer body takes longer only while it comes at least this fast on average, in bytes a second: a
    /// large upload over a slow line, but no connection held for a few bytes.
    int LeastBodyRate = 16 * 1024;
    /// From a socket's upgrade, or its player's signing out, until somebody signs in on it.
    std::chrono::milliseconds IdentifyDeadline = std::chrono::seconds(5);
    /// Connections open at once from one address (a trusted proxy's are not counted). A carrier's shared
    /// address may stand for many players, each with a socket and a few requests.
    int ConnectionsPerAddress = 1000;
    /// Upgraded sockets from one address that nobody has signed in on yet. A game with an account signs in on
    /// its socket as soon as it is open.
    int UnsignedSocketsPerAddress = 16;
    /// Descriptors that connections leave free, for the database, pictures and the reserve.
    int ReservedDescriptors = 256;
    /// Of those, connections that only `/health` and a signed-in player's sign-in may use, when nothing else
    /// can be shed for them.
    int ReservedConnections = 64;
    /// The most connections at once, 0 for as many as the process may open less the reserve.
    int MostConnections = 0;
    /// Requests of one account that the server holds unanswered at once, a few more than the game sends. A
    /// flood of them on many connections would queue on the store's threads ahead of the others' calls.
    int CallsPerAccount = protocol::MostRequestsAtOnce + 2;
    /// Socket messages of one account's with the store at once, over all its sockets: two sockets' worth, as
    /// each socket has at most 16 and is not read from while it has them.
    int FramesPerAccount = 32;

    // How often one account may reach others, each counted apart: a burst, then one more each interval.
    // A flood of these would push everyone else's posts out of a thread, or fill inboxes. A chat thread
    // keeps 50 posts, more than one burst.
    ClientLimit::Rate ChatPosts{.Burst = 20, .RefillMs = 2'000};
    ClientLimit::Rate FriendRequests{.Burst = 20, .RefillMs = 60'000};
    ClientLimit::Rate Likes{.Burst = 30, .RefillMs = 2'000};
    ClientLimit::Rate DirectMessages{.Burst = 40, .RefillMs = 1'000};
    /// Reports of other players, which the operator's queue keeps apart from the unverified ones.
    ClientLimit::Rate PlayerReports{.Burst = 20, .RefillMs = 60'000};
};

}  // namespace server
