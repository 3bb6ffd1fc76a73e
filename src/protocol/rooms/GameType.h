#pragma once

#include <optional>
#include <string_view>

namespace protocol {

/// The room property in which a match room's creator names its game type. It is his word alone.
constexpr const char* GameTypeProperty = "GameType";

/// The lobbies of the modes whose rooms carry the game type in a numbering of their own. Any other lobby
/// is a public one.
constexpr std::string_view VipLobby = "VIP";
/// Followed by the tournament's id.
constexpr std::string_view TournamentLobbyPrefix = "Tournament_";

/// As the property carries it in a public room. A tournament room always carries `TwoSeats`.
enum class RoomGameType { TwoSeats = 0, FreeForAll = 1, Teams = 2 };

/// As the property carries it in a VIP room, which numbers the two four-seat games the other way round.
enum class VipGameType { TwoSeats = 0, Teams = 1, FreeForAll = 2 };

/// A VIP room's game type in the public numbering, or nothing for a number that means no game.
constexpr std::optional<RoomGameType> FromVip(int vipGameType) {
    switch (static_cast<VipGameType>(vipGameType)) {
        case VipGameType::TwoSeats: return RoomGameType::TwoSeats;
        case VipGameType::Teams: return RoomGameType::Teams;
        case VipGameType::FreeForAll: return RoomGameType::FreeForAll;
    }
    return std::nullopt;
}

/// The seats of a game: a VIP room sets no limit of members, so its game gives them.
constexpr int SeatsOf(RoomGameType type) {
    return type == RoomGameType::TwoSeats ? 2 : 4;
}

}  // namespace protocol
