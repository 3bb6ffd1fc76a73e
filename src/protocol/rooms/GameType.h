#pragma once

namespace protocol {

/// The room property in which a match room's creator names its game type. It is his word alone.
constexpr const char* GameTypeProperty = "GameType";

/// As that property carries it.
enum class RoomGameType { TwoSeats = 0, FreeForAll = 1, Teams = 2 };

}  // namespace protocol
