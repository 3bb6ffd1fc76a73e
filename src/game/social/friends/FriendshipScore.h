#pragma once

#include <string>

namespace Pelvar {

/// The signed-in player's entry for `friendId` in his friend list, which exists once they are friends.
std::string FriendEntryPath(const std::string& friendId);

/// Adds one to the signed-in player's score of the friendship with `friendId`, kept as the entry's priority
/// too, so that the friend list sorts by it. Nothing happens for a player who is not a friend.
void RaiseFriendshipScore(const std::string& friendId);

}  // namespace Pelvar
