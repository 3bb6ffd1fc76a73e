#pragma once

#include "game/match/driver/MatchRoom.h"
#include "protocol/rooms/GameType.h"

/// The names under which devices share properties and objects through the room service.
namespace Pelvar::RoomKeys {

// Of a room
constexpr const char* Tier = "Tier";
constexpr const char* GameType = protocol::GameTypeProperty;
constexpr const char* ReadyPlayers = MatchRoom::ReadyPlayersKey;

// Of a player
/// The seat.
constexpr const char* Index = "Index";
constexpr const char* Striker = "Striker";
constexpr const char* Avatar = "Avatar";
constexpr const char* Pucks = "Pucks";

/// The template of a seat object.
constexpr const char* SeatTemplate = "[Player]";

}  // namespace Pelvar::RoomKeys
