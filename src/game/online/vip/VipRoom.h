#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosted/rooms/Room.h"
#include "protocol/rooms/GameType.h"
#include "records/PVL_Tier.h"

namespace Pelvar {

/// What VIP rooms keep in their properties, and how a device reads what other devices wrote there.
namespace VipRoom {

/// The lobby in which VIP rooms are listed.
constexpr const char* LobbyName = protocol::VipLobby.data();

// Of a room, besides the table and the game type
/// -1 for a public room, else its four-digit code. Only the room's members read it: the list tells only
/// whether a room has a code, and the server checks the code.
constexpr const char* Password = "Password";
constexpr const char* GameStarted = "GameStarted";
/// The nicknames of the seated players, by seat.
constexpr const char* ConfirmedPlayersArray = "ConfirmedPlayersArray";

constexpr int PublicPassword = -1;
constexpr int SeatCount = 4;

/// A room in the lobby's list, once its properties have been found sound.
struct Listing {
    std::string Name;
    std::string TierId;
    /// As the room carries it (`protocol::VipGameType`), which is the game's own numbering.
    int GameType = 0;
    /// Known only inside the room.
    int Password = PublicPassword;
    /// As the list says, for a room of the list.
    bool HasCode = false;
    bool Started = false;
    /// The nickname of the human in each seat, empty for a free seat or a bot.
    std::array<std::string, SeatCount> Players;

    bool IsPrivate() const { return HasCode || Password != PublicPassword; }
    int SeatedPlayers() const;
};

/// Nothing for a room whose properties another device wrote wrongly: a key missing or of another type, a
/// seat list that does not parse or holds more than four seats, a table that `tiers` lacks, or an unknown
/// game type. The code is read only from a joined room's properties.
std::optional<Listing> Read(const std::string& name, const hosted::RoomProperties& properties,
                            const std::vector<PVL_Tier>& tiers);
/// As the lobby lists it, without the code.
std::optional<Listing> Read(const hosted::RoomInfo& listed, const std::vector<PVL_Tier>& tiers);

/// The seat list as "ConfirmedPlayersArray" carries it.
std::string WriteSeats(const std::array<std::string, SeatCount>& players);
std::optional<std::array<std::string, SeatCount>> ReadSeats(std::string_view json);

/// Six decimal digits: from 100000 to 999998.
std::string DrawRoomName();
/// Four decimal digits: from 1000 to 9998.
int DrawPassword();
/// The dearest table that `coins` cover, the first of equal prices; nothing when none is.
std::optional<PVL_Tier> DearestAffordable(const std::vector<PVL_Tier>& tiers, long long coins);

/// A room name as players see it, in groups of three from the right: "123-456".
std::string ShownId(std::string_view name);
/// What a player typed, as a room name: the digits alone, so that "123-456" finds "123456".
std::string SearchedId(std::string_view typed);

}  // namespace VipRoom
}  // namespace Pelvar
