#pragma once

#include <string>

#include "server/players/Player.h"

/// "OnlinePlayers/LivePlayers": a child for each player who is online, keyed by user id, with the avatar and
/// the end of VIP that the home screen's strip shows. Call these inside `Store::Transact`.
namespace server::LivePlayers {

inline const Path Root = "OnlinePlayers/LivePlayers";

/// Lists the player, or takes them off, as their own presence says.
void Refresh(Store& store, const Player& player);
void Remove(Store& store, const std::string& userId);

}  // namespace server::LivePlayers
