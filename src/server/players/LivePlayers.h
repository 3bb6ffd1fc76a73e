#pragma once

#include <string>

#include "protocol/tree/Nodes.h"
#include "server/players/Player.h"

/// `protocol::tree::LivePlayers`: a child for each player who is online, keyed by user id, with the avatar
/// and the end of VIP that the home screen's strip shows. Call these inside `Store::Transact`.
namespace server::LivePlayers {

inline const Path Root = protocol::tree::LivePlayers;

/// Lists the player, or takes them off, as their own presence says.
void Refresh(Store& store, const Player& player);
void Remove(Store& store, const std::string& userId);

}  // namespace server::LivePlayers
