#pragma once

#include <chrono>
#include <cstdint>

#include "protocol/Routes.h"
#include "server/net/ClientLimit.h"

namespace server {

/// What one client may take of what every client shares. Each is far above what an honest game does, so
/// that only a flood meets it.
struct Limits {
    /// From the moment a connection waits for a request until the request's header has arrived whole.
    std::chrono::milliseconds HeaderDeadline = std::chrono::seconds(10);
    /// Connections open at once from one address (a trusted proxy's are not counted). A carrier's shared
    /// address may stand for many players, each with a socket and a few requests.
    int ConnectionsPerAddress = 1000;
    /// Descriptors that connections leave free, for the database, pictures, `/health` and new sockets.
    int ReservedDescriptors = 256;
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
