#include "server/functions/Sittings.h"

#include <algorithm>

namespace server {
namespace {

/// An entry's win may come late, after failed attempts and a retry by hand, but not days later.
constexpr std::int64_t KeepWinnersFor = Pelvar::MillisecondsPerDay;

std::int64_t Milliseconds(std::chrono::minutes span) {
    return std::chrono::milliseconds(span).count();
}

}  // namespace

void Sittings::Record(const Sitting& sitting, JDateTime now) {
    if (!sitting.HasLeft) {
        _latest[sitting.UserId] = {sitting, std::nullopt};
    } else if (const auto seat = _latest.find(sitting.UserId);
               seat != _latest.end() && seat->second.Room.RoomId == sitting.RoomId) {
        seat->second.LeftAt = now;
    }
    Forget(now);
}

std::optional<Sitting> Sittings::Latest(const std::string& userId, JDateTime now) const {
    const auto seat = _latest.find(userId);
    if (seat == _latest.end()) return std::nullopt;
    const auto& leftAt = seat->second.LeftAt;
    if (leftAt && now > leftAt->AddMilliseconds(Milliseconds(LongestFromRoomToStake))) return std::nullopt;
    return seat->second.Room;
}

bool Sittings::AdmitWinner(const std::string& roomId, int mostWinners, const std::string& userId,
                           JDateTime entered, JDateTime now) {
    Forget(now);
    const auto [room, isNew] = _winners.try_emplace(roomId, Winners{now, {}});
    if (isNew) _paidRooms.push_back(roomId);
    auto& entries = room->second.Entries;
    if (const auto found = entries.find(userId); found != entries.end()) return found->second == entered;
    if (std::ssize(entries) >= mostWinners) return false;
    entries.emplace(userId, entered);
    return true;
}

void Sittings::Forget(JDateTime now) {
    while (!_paidRooms.empty() &&
           now > _winners.at(_paidRooms.front()).FirstPaid.AddMilliseconds(KeepWinnersFor)) {
        _winners.erase(_paidRooms.front());
        _paidRooms.pop_front();
    }
    // The seats are many, and a sweep now and then keeps them few enough.
    if (now < _nextSweep) return;
    _nextSweep = now.AddMilliseconds(Milliseconds(LongestFromRoomToStake));
    const auto gone = now.AddMilliseconds(-Milliseconds(LongestFromRoomToStake));
    std::erase_if(_latest,
                  [gone](const auto& seat) { return seat.second.LeftAt && *seat.second.LeftAt < gone; });
}

}  // namespace server
