#pragma once

#include <string>

#include "records/PlayerMiniProfile.h"
#include "server/players/Player.h"

/// What one player, the viewer, is shown of another. An empty viewer is the public.
namespace server::Views {

/// How many players have liked it: each liker counts once.
int LikeCount(Store& store, const Path& likes);
Pelvar::PlayerMiniProfile MiniProfile(Store& store, const Player& player, const std::string& viewer);
/// The same, read by id: only the fields that it shows, in one statement, one more for a best friend or
/// nemesis, and more only for an album. Refuses an id without a profile.
Pelvar::PlayerMiniProfile Card(Store& store, const std::string& userId, const std::string& viewer);
Pelvar::UserInfo UserInfo(const Player& player, const std::string& viewer);
/// An empty record for an empty or unknown id.
Pelvar::UserInfo UserInfoOrNobody(Store& store, const std::string& userId, const std::string& viewer);
/// What changes too often for the game to cache.
base::JsonValue LiveState(Store& store, const Player& player, const std::string& viewer);

}  // namespace server::Views
