#pragma once

#include <array>
#include <optional>

#include "game/online/hub/PhotonManager.h"

namespace Pelvar {

/// How the seat calls of a VIP room are judged. Every device judges alike, so that a call that one drops
/// changes nobody's seats; a call is dropped when it names a place out of range or one that the sender does
/// not hold.
namespace VipSeats {

using Seats = std::array<PVL_BufferedPlayer, 4>;

/// The waiting panel has four places; a room of two uses places 0 and 2, and place 2 is its seat 1.
/// Nothing for a place that the room does not use.
std::optional<int> SeatOfPlace(int place, bool twoSeats);
int PlaceOfSeat(int seat, bool twoSeats);

/// The seat in which "SeatPlayer" puts the sender, or nothing when the call must be dropped: the match has
/// begun, the place is no seat, the seat holds a human, or the sender names an actor other than himself.
std::optional<int> SeatFor(const Seats& seats, bool twoSeats, bool started, int place, int actor, int sender);
/// The seat that `actor` holds.
std::optional<int> SeatOf(const Seats& seats, int actor);
/// Whether "UnseatPlayer" may free `seat`: the master frees any seat, anybody else only his own.
bool MayUnseat(const Seats& seats, bool twoSeats, int seat, int sender, bool fromMaster);
/// Whether the master may begin: at once in a private room, whose free seats become bots; a public room needs
/// another human, and a room of teams a human on each side.
bool MayBegin(const Seats& seats, int master, bool isPrivate, bool teams);

}  // namespace VipSeats
}  // namespace Pelvar
