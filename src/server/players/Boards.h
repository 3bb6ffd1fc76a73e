#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Items.h"
#include "protocol/tree/Boards.h"
#include "server/players/Player.h"

namespace server {

/// The leaderboards. A row is keyed by user id and holds "0" the id, "1" the score, "2" the name, "3" the
/// avatar and "4" the end of the VIP time. Its priority is minus its score, so the best come first.
class Boards {
public:
    static constexpr std::string_view WeeklyCoins = protocol::tree::boards::WeeklyCoins;
    static constexpr std::string_view WeeklyWins = protocol::tree::boards::WeeklyWins;
    static constexpr std::string_view AllTimeStreaks = protocol::tree::boards::AllTimeStreaks;
    static constexpr std::string_view AllTimeCoins = protocol::tree::boards::AllTimeCoins;
    static constexpr std::string_view GoldenLeaders = protocol::tree::boards::GoldenLeaders;
    static constexpr std::string_view PreviousWeek = protocol::tree::boards::PreviousWeek;
    /// Those that are always there, unlike an event's.
    static constexpr std::array Standing{WeeklyCoins, WeeklyWins, AllTimeStreaks, AllTimeCoins};
    /// What an event may not be called, since its board lies beside these.
    static constexpr std::array Reserved{WeeklyCoins,  WeeklyWins,    AllTimeStreaks,
                                         AllTimeCoins, GoldenLeaders, PreviousWeek};

    explicit Boards(Store& store) : _store(store) {}

    /// Call after the player's stats have taken the win.
    void RecordWin(const Player& player, int reward);
    void RecordAllTime(const Player& player);
    /// Brings the name, avatar and VIP time of the player's rows up to date.
    void Refresh(const Player& player);
    void Remove(const std::string& userId);
    /// Rewards the week's first three on the weekly coins board with the game data's bundles, in order, keeps
    /// them as last week's winners, adds the first to the golden board, and empties the weekly boards.
    void CloseWeek();
    /// From 0, among the first `within` of the board.
    std::optional<int> PlaceOf(std::string_view board, const std::string& userId, int within);

    /// What the week's first wins beside the bundle.
    static constexpr std::string_view GoldenStriker = protocol::items::GoldenStriker;

private:
    /// The golden board is keyed by the time of each entry, so a player can be on it more than once.
    std::vector<std::string> GoldenKeysOf(const std::string& userId);
    void Put(std::string_view board, const Player& player, std::int64_t score);
    void Put(std::string_view board, const Player& player, std::int64_t score, const base::JsonValue& before);
    void Add(std::string_view board, const Player& player, std::int64_t points);
    base::JsonValue RowOf(const Player& player, const auto& score);

    Store& _store;
    /// Each player's name and avatar, as read for the first row of his.
    std::map<std::string, std::pair<base::JsonValue, base::JsonValue>, std::less<>> _shown;
};

}  // namespace server
