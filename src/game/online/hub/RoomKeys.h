#pragma once

#include "protocol/rooms/GameType.h"

/// The names under which devices share properties and objects through the room service.
namespace Pelvar::RoomKeys {

// Of a room
constexpr const char* Tier = "Tier";
constexpr const char* GameType = protocol::GameTypeProperty;
/// The actor numbers of the players whose match is ready to start.
constexpr const char* ReadyPlayers = "rp";

// Of a player
/// The seat.
constexpr const char* Index = "Index";
constexpr const char* Striker = "Striker";
constexpr const char* Avatar = "Avatar";
constexpr const char* Pucks = "Pucks";

/// The template of a seat object.
constexpr const char* SeatTemplate = "[Player]";

}  // namespace Pelvar::RoomKeys
