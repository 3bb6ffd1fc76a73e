/*
 * Holds the rules of the VIP seats as pure functions over the seat array: who may sit, who may be
 * unseated and when a match may begin. A place is a position on the panel and a seat an index into
 * the array; they differ only with two seats.
 */
#include "game/online/vip/VipSeats.h"

#include <algorithm>

namespace Pelvar::VipSeats {
namespace {

// Both -1 and 0 mean that no human sits here.
bool HoldsHuman(const PVL_BufferedPlayer& seat) {
    return seat.ActorNumber != -1 && seat.ActorNumber != 0;
}

bool IsSeat(int seat, bool twoSeats) {
    return seat >= 0 && seat < (twoSeats ? 2 : 4);
}

}  // namespace

std::optional<int> SeatOfPlace(int place, bool twoSeats) {
    if (!twoSeats) return place >= 0 && place < 4 ? std::optional(place) : std::nullopt;
    // With two seats, places 0 and 2 are seats 0 and 1, while places 1 and 3 lead nowhere.
    if (place == 0) return 0;
    if (place == 2) return 1;
    return std::nullopt;
}

int PlaceOfSeat(int seat, bool twoSeats) {
    return twoSeats && seat == 1 ? 2 : seat;
}

std::optional<int> SeatFor(const Seats& seats, bool twoSeats, bool started, int place, int actor,
                           int sender) {
    // Nobody can seat another player.
    if (started || actor != sender || actor <= 0) return std::nullopt;
    const auto seat = SeatOfPlace(place, twoSeats);
    if (!seat || HoldsHuman(seats[*seat])) return std::nullopt;
    return seat;
}

std::optional<int> SeatOf(const Seats& seats, int actor) {
    const auto found = std::ranges::find(seats, actor, &PVL_BufferedPlayer::ActorNumber);
    // Actors of 0 or less are refused, since a search for 0 would match a seat without a human.
    if (actor <= 0 || found == seats.end()) return std::nullopt;
    return static_cast<int>(found - seats.begin());
}

bool MayUnseat(const Seats& seats, bool twoSeats, int seat, int sender, bool fromMaster) {
    // Checked first because the seat indexes the array below.
    if (!IsSeat(seat, twoSeats)) return false;
    return fromMaster || seats[seat].ActorNumber == sender;
}

bool MayBegin(const Seats& seats, int master, bool isPrivate, bool teams) {
    if (isPrivate) return true;
    const bool another = std::ranges::any_of(seats, [master](const PVL_BufferedPlayer& seat) {
        return HoldsHuman(seat) && seat.ActorNumber != master;
    });
    if (!another) return false;
    const auto human = [&seats](int seat) { return seats[seat].ActorNumber > 0; };
    // Seats 0 and 2 face seats 1 and 3, and each side needs a human: humans in 0 and 3 may begin,
    // in 0 and 2 not.
    return !teams || ((human(0) || human(2)) && (human(1) || human(3)));
}

}  // namespace Pelvar::VipSeats
