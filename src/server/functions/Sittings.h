#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "records/JDateTime.h"
#include "server/rooms/Sitting.h"
#include "server/store/Store.h"

namespace server {

using Pelvar::JDateTime;

/// What the rooms have told the store's side: the last room that each user sat in, and whom each room's
/// matches have paid as winners. For the store's thread. Alone on its database, a server keeps it in memory,
/// as the rooms themselves are not stored; with a shared one, a function may come to a server other than
/// the room's, so it is stored, and each call is for inside `Store::Transact`.
class Sittings {
public:
    explicit Sittings(Store& store) : _store(store) {}

    bool IsStored() const { return _store.Settings.SharesDatabase; }

    /// A bot match is played on the device after its room has been left, and its stake is paid only then.
    static constexpr std::chrono::minutes LongestFromRoomToStake{2};

    /// In the order in which it happened in the rooms.
    void Record(const Sitting& sitting, JDateTime now);
    /// The room that the user sits in, or got up from a short while ago.
    std::optional<Sitting> Latest(const std::string& userId, JDateTime now) const;

    /// Whether the entry that began at `entered` may be paid as a win in the room, which pays at most
    /// `mostWinners` entries of different users. The entry is counted if so; asking again for it answers the
    /// same, so that a call that is rolled back can be made again.
    bool AdmitWinner(const std::string& roomId, int mostWinners, const std::string& userId, JDateTime entered,
                     JDateTime now);

private:
    struct Seat {
        Sitting Room;
        std::optional<JDateTime> LeftAt;
    };
    struct Winners {
        JDateTime FirstPaid;
        /// When each winner's entry began.
        std::map<std::string, JDateTime> Entries;
    };

    void Forget(JDateTime now);
    void Save(const Sitting& sitting, JDateTime now);
    std::optional<Sitting> StoredLatest(const std::string& userId, JDateTime now) const;
    bool AdmitStoredWinner(const std::string& roomId, int mostWinners, const std::string& userId,
                           JDateTime entered, JDateTime now);

    Store& _store;

    std::unordered_map<std::string, Seat> _latest;
    JDateTime _nextSweep;
    std::map<std::string, Winners> _winners;
    /// The rooms of `_winners`, the oldest first.
    std::deque<std::string> _paidRooms;
};

}  // namespace server
