#pragma once

#include <string>

#include "server/players/Player.h"

/// Friendships and friend requests, both sides at once. A friendship is a child of each player's `Friends`,
/// with the `Score` from which the best friend follows; a request is a child of the receiver's `Requests`
/// and of the sender's `SentRequests`. Call these inside `Store::Transact`.
namespace server::Friendships {

/// Sets `Friends` from the stored friendships, and `BestFriend` to the friend with the highest score.
void Recount(Store& store, Player& player);
/// A request from `sender` to `receiver`. Asking again keeps the first request's time, so that a request
/// cannot be pushed up the other's list.
void Ask(Store& store, const std::string& sender, const std::string& receiver);
/// Makes them friends, and drops the requests between them.
void Begin(Store& store, Player& one, Player& other);
/// Ends the friendship and drops the requests between them, whichever there are.
void End(Store& store, Player& one, Player& other);
/// Before the player's own nodes go: takes the player out of others' friends and requests.
void Forget(Store& store, const std::string& userId);

}  // namespace server::Friendships
