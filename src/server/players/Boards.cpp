/*
 * Keeps the leaderboard rows in the store's tree, with minus the score as priority, so that the
 * first keys of a board are its best players. A win goes through `Add`, which reads the old score,
 * and then `Put`, which writes the row anew with its priority. `CloseWeek` turns the weekly coins
 * board into last week's winners and a golden entry, and only then removes the weekly boards.
 * Golden rows are keyed by time and last week's winners lie one level deeper than the other
 * boards, so refreshing and removing a player treat both apart.
 */
#include "server/players/Boards.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "protocol/tree/Boards.h"
#include "protocol/tree/Player.h"

namespace server {

namespace db = protocol::tree;
namespace {

constexpr int PodiumPlaces = 3;

const Path Root = db::boards::Leaderboards;
const Path LastWinners = Root / Boards::PreviousWeek / Boards::WeeklyCoins;
const Path Golden = Root / Boards::GoldenLeaders;

/// Last week's scores are read as 32-bit numbers.
std::int64_t WithinInt32(std::int64_t score) {
    // A score of 3,000,000,000 is kept as 2,147,483,647.
    return std::clamp<std::int64_t>(score, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// Column "4" is left to the caller, because its meaning differs: the end of VIP on the running
// boards, the bundle's id among last week's winners, and nothing on the golden board.
base::JsonValue Boards::RowOf(const Player& player, const auto& score) {
    // A win reaches four boards or more, and the name and avatar are read once for all of them.
    auto shown = _shown.find(player.Id);
    if (shown == _shown.end()) {
        shown =
            _shown
                .try_emplace(player.Id, _store.Tree.Get(player.Paths.MiniProfile / db::player::DisplayName),
                             _store.Tree.Get(player.Paths.MiniProfile / db::player::AvatarUrl))
                .first;
    }
    return base::JsonValue()
        .Set("0", player.Id)
        .Set("1", score)
        .Set("2", shown->second.first)
        .Set("3", shown->second.second);
}

void Boards::RecordWin(const Player& player, int reward) {
    Add(WeeklyCoins, player, reward);
    Add(WeeklyWins, player, 1);
    RecordAllTime(player);
    for (const Pelvar::Events& event : _store.GameData().Events) {
        // Both ends are excluded, so a win at exactly `StartDate` or `EndDate` does not count. An
        // event's board counts wins, not coins.
        const bool running = event.StartDate < _store.Now() && _store.Now() < event.EndDate;
        if (event.UseLeaderboard && running) Add(event.EventId, player, 1);
    }
}

// Puts the player's totals in place of the old scores instead of adding to them, so calling it
// twice does no harm.
void Boards::RecordAllTime(const Player& player) {
    Put(AllTimeStreaks, player, player.Stats.MaxWinningStreak);
    Put(AllTimeCoins, player, player.Stats.AllTimeCoinsCollected);
}

void Boards::Refresh(const Player& player) {
    Tree& tree = _store.Tree;
    const Pelvar::MiniProfile profile = player.Profile();
    for (const std::string& key : GoldenKeysOf(player.Id)) {
        tree.Write(Golden / key / "2", profile.DisplayName);
        tree.Write(Golden / key / "3", profile.AvatarUrl);
    }
    for (const std::string& board : tree.Keys(Root)) {
        if (board == GoldenLeaders) continue;
        const Path row = (board == PreviousWeek ? LastWinners : Root / board) / player.Id;
        // Without this test the writes below would leave a row with a name but no score on boards
        // where the player has none.
        if (!tree.Exists(row)) continue;
        tree.Write(row / "2", profile.DisplayName);
        tree.Write(row / "3", profile.AvatarUrl);
        // Among last week's winners this column holds the bundle's id, which must survive.
        if (board != PreviousWeek) tree.Write(row / "4", player.Stats.VIPUntil.value);
    }
}

std::vector<std::string> Boards::GoldenKeysOf(const std::string& userId) {
    std::vector<std::string> keys;
    for (const std::string& key : _store.Tree.Keys(Golden)) {
        if (_store.Tree.Read<std::string>(Golden / key / "0") == userId) keys.push_back(key);
    }
    return keys;
}

void Boards::Remove(const std::string& userId) {
    for (const std::string& key : GoldenKeysOf(userId)) _store.Tree.Remove(Golden / key);
    // This reaches the boards keyed directly by user id. The golden rows and last week's winners
    // are not, and have their own lines.
    for (const std::string& board : _store.Tree.Keys(Root)) _store.Tree.Remove(Root / board / userId);
    _store.Tree.Remove(LastWinners / userId);
}

void Boards::CloseWeek() {
    Tree& tree = _store.Tree;
    const auto& bundles = _store.GameData().LeaderboardRewardBundles;
    // Otherwise a winner of the week before who is not among the new ones would stay listed.
    tree.Remove(LastWinners);
    const JDateTime closed = _store.Now();
    for (std::size_t place = 0; const std::string& userId : tree.Keys(Root / WeeklyCoins, PodiumPlaces)) {
        Player winner(_store, userId);
        const auto score = WithinInt32(tree.Read<std::int64_t>(Root / WeeklyCoins / userId / "1"));
        // With two bundles, the third place gets a default one instead of a read past the end.
        const auto bundle = place < bundles.size() ? bundles[place] : Pelvar::LeaderboardRewardBundle{};
        std::vector<std::string> items = bundle.BundleItemsId;
        // The first place gets this item for the bundle's duration, and not twice if the bundle
        // already lists it.
        if (place == 0 && std::ranges::find(items, GoldenStriker) == items.end())
            items.insert(items.begin(), std::string(GoldenStriker));
        for (const std::string& itemId : items) winner.AddItem(itemId, bundle.Duration, closed);
        winner.Save();

        tree.Set(LastWinners / userId, RowOf(winner, score).Set("4", bundle.Id), -double(score));
        // Only the first place enters the golden board, with the closing time in the score column.
        // The zeros in front make the keys sort as text in the order of their numbers: 42 becomes
        // 000000000000042.
        if (place++ == 0) {
            // Keys in the order of time, as the priorities are.
            tree.Set(Golden / fmt::format("{:015}", std::max<std::int64_t>(0, closed.value)),
                     RowOf(winner, closed), double(closed.value));
        }
    }
    // The loop reads its scores from this board, so it may go only now.
    tree.Remove(Root / WeeklyCoins);
    tree.Remove(Root / WeeklyWins);
}

// Reads no more than `within` keys, so a player in twelfth place, asked for within 10, gives
// nothing, just like one who is not on the board.
std::optional<int> Boards::PlaceOf(std::string_view board, const std::string& userId, int within) {
    const auto keys = _store.Tree.Keys(Root / board, within);
    const auto found = std::ranges::find(keys, userId);
    if (found == keys.end()) return std::nullopt;
    return static_cast<int>(found - keys.begin());
}

void Boards::Put(std::string_view board, const Player& player, std::int64_t score,
                 const base::JsonValue& before) {
    _store.Tree.Update(Root / board / player.Id, *before,
                       *RowOf(player, score).Set("4", player.Stats.VIPUntil.value), -double(score));
}

void Boards::Put(std::string_view board, const Player& player, std::int64_t score) {
    Put(board, player, score, _store.Tree.Get(Root / board / player.Id));
}

void Boards::Add(std::string_view board, const Player& player, std::int64_t points) {
    const Path row = Root / board / player.Id;
    // A whole row reads as an array, so its score is read by its own path.
    Put(board, player, _store.Tree.Read<std::int64_t>(row / "1") + points, _store.Tree.Get(row));
}

}  // namespace server
