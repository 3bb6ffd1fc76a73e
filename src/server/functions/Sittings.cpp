/*
 * Remembers the last room of each user and the winners that each room has paid, either in maps or
 * in two database tables. Record, Latest and AdmitWinner each ask IsStored first and hand over to
 * a private counterpart when the tables are in use. Old records are dropped in passing by some of
 * the calls that write, not by a timer. A stale record may therefore still be present, and Latest
 * and the winner queries check ages themselves.
 */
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
    if (IsStored()) return Save(sitting, now);
    if (!sitting.HasLeft) {
        // Replaces the whole seat, which also clears the time at which an earlier room was left.
        _latest[sitting.UserId] = {sitting, std::nullopt};
    } else if (const auto seat = _latest.find(sitting.UserId);
               seat != _latest.end() && seat->second.Room.RoomId == sitting.RoomId) {
        // Reached only if the room left is still the latest one. If a user sits in A, then in B,
        // and the report of leaving A comes last, he still counts as sitting in B.
        seat->second.LeftAt = now;
    }
    Forget(now);
}

std::optional<Sitting> Sittings::Latest(const std::string& userId, JDateTime now) const {
    if (IsStored()) return StoredLatest(userId, now);
    const auto seat = _latest.find(userId);
    if (seat == _latest.end()) return std::nullopt;
    const auto& leftAt = seat->second.LeftAt;
    // Someone who has not left is found without a time limit; someone who left at 12:00 is found
    // up to and including 12:02.
    if (leftAt && now > leftAt->AddMilliseconds(Milliseconds(LongestFromRoomToStake))) return std::nullopt;
    return seat->second.Room;
}

bool Sittings::AdmitWinner(const std::string& roomId, int mostWinners, const std::string& userId,
                           JDateTime entered, JDateTime now) {
    if (IsStored()) return AdmitStoredWinner(roomId, mostWinners, userId, entered, now);
    Forget(now);
    // An existing room keeps its FirstPaid, and a new one joins the end of _paidRooms at the same
    // moment. That keeps the queue in order of first payment, which Forget relies on.
    const auto [room, isNew] = _winners.try_emplace(roomId, Winners{now, {}});
    if (isNew) _paidRooms.push_back(roomId);
    auto& entries = room->second.Entries;
    // Comes before the limit, so a repeated call for an admitted entry still succeeds in a full
    // room. Another entry of the same user in this room is refused.
    if (const auto found = entries.find(userId); found != entries.end()) return found->second == entered;
    if (std::ssize(entries) >= mostWinners) return false;
    entries.emplace(userId, entered);
    return true;
}

void Sittings::Save(const Sitting& sitting, JDateTime now) {
    auto& sql = _store.Sql;
    if (!sitting.HasLeft) {
        sql.Execute(
            "INSERT INTO sittings VALUES (:user, :room, :seats, :type, NULL) ON CONFLICT (user) DO UPDATE "
            "SET room = excluded.room, seats = excluded.seats, game_type = excluded.game_type, left_at = "
            "NULL",
            {{":user", sitting.UserId},
             {":room", sitting.RoomId},
             {":seats", sitting.Seats},
             {":type",
              sitting.GameType ? base::SqlValue(std::int64_t(*sitting.GameType)) : base::SqlValue()}});
    } else {
        // Matches no row if the user has sat down in another room since, so a late report of
        // leaving cannot end the newer sitting.
        sql.Execute("UPDATE sittings SET left_at = :now WHERE user = :user AND room = :room",
                    {{":now", now.value}, {":user", sitting.UserId}, {":room", sitting.RoomId}});
    }
    // Each server sweeps now and then; any of them may find the rows of another's.
    if (now < _nextSweep) return;
    _nextSweep = now.AddMilliseconds(Milliseconds(LongestFromRoomToStake));
    // Users still seated have NULL in left_at, and a comparison with NULL is not true in SQL, so
    // their rows stay.
    sql.Execute("DELETE FROM sittings WHERE left_at < :gone",
                {{":gone", now.AddMilliseconds(-Milliseconds(LongestFromRoomToStake)).value}});
    sql.Execute("DELETE FROM room_winners WHERE first_paid < :gone", {{":gone", now.value - KeepWinnersFor}});
}

std::optional<Sitting> Sittings::StoredLatest(const std::string& userId, JDateTime now) const {
    auto row = _store.Sql.Query("SELECT room, seats, game_type, left_at FROM sittings WHERE user = :user",
                                {{":user", userId}});
    if (!row.Step()) return std::nullopt;
    if (!row.IsNull(3) && now.value > row.Integer(3) + Milliseconds(LongestFromRoomToStake))
        return std::nullopt;
    return Sitting{.UserId = userId,
                   .RoomId = row.Text(0),
                   .Seats = int(row.Integer(1)),
                   .GameType = row.IsNull(2) ? std::nullopt : std::optional(int(row.Integer(2))),
                   .HasLeft = !row.IsNull(3)};
}

bool Sittings::AdmitStoredWinner(const std::string& roomId, int mostWinners, const std::string& userId,
                                 JDateTime entered, JDateTime now) {
    auto& sql = _store.Sql;
    const std::int64_t old = now.value - KeepWinnersFor;
    if (const auto earlier = sql.QueryInteger(
            "SELECT entered FROM room_winners WHERE room = :room AND user = :user AND first_paid >= :old",
            {{":room", roomId}, {":user", userId}, {":old", old}})) {
        return *earlier == entered.value;
    }
    if (sql.QueryInteger("SELECT count(*) FROM room_winners WHERE room = :room AND first_paid >= :old",
                         {{":room", roomId}, {":old", old}}) >= mostWinners)
        return false;
    // Each row of a room carries the time of the room's first payment, so its winners expire
    // together. If the first is paid at 100 and the second at 500, both rows hold 100.
    const auto firstPaid =
        sql.QueryInteger("SELECT min(first_paid) FROM room_winners WHERE room = :room AND first_paid >= :old",
                         {{":room", roomId}, {":old", old}})
            .value_or(now.value);
    // The conflict arises when this user has a row for the room that is too old for the queries
    // above but has not been swept yet; the new entry takes it over.
    sql.Execute(
        "INSERT INTO room_winners VALUES (:room, :user, :entered, :first) ON CONFLICT (room, user) DO UPDATE "
        "SET entered = excluded.entered, first_paid = excluded.first_paid",
        {{":room", roomId}, {":user", userId}, {":entered", entered.value}, {":first", firstPaid}});
    return true;
}

void Sittings::Forget(JDateTime now) {
    // The oldest room is at the front, so the loop can stop at the first one that is still young
    // enough. Map and queue must lose a room together, or the lookup with at would throw.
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
