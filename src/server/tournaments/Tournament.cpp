/*
 * Keeps tournaments in the store's tree, each under its own root path, and works out standings,
 * disputes and reward tiers from what is stored there. A `Tournament` holds copies of the lobby
 * counts and settings taken when it was built, while entries, standings and the open mark are read
 * from the tree at each call. The standings are one list whose order is the ranking: to change it,
 * a method parses it with `RowsOf`, edits the rows and has `WriteStandings` put the whole list
 * back. No method here opens a transaction, so a caller that needs a read and its write to hold
 * together runs them inside `Store::Transact`.
 */
#include "server/tournaments/Tournament.h"

#include <algorithm>

#include "protocol/Refusals.h"
#include "protocol/tree/Tournaments.h"
#include "server/net/Form.h"

namespace server {

namespace db = protocol::tree;
namespace {

namespace json = base::json;
namespace refusals = protocol::refusals::Tournaments;

/// A node keyed "0" to "n" reads as an array, and a row whose name or avatar is empty as an object.
const base::Json& FieldOf(const base::Json& row, std::size_t key) {
    if (!json::IsArray(row)) return json::Member(row, std::to_string(key));
    const auto fields = json::Elements(row);
    // A row that is too short gives null, which `RowsOf` turns into an empty id or a score of 0.
    return key < fields.size() ? *fields[key] : json::Null();
}

// Standings that are neither an array nor an object give no rows. `Whole` keeps each row as
// stored, so the fields not parsed here survive a rewrite.
std::vector<Tournament::Row> RowsOf(const base::JsonValue& standings) {
    using Row = Tournament::Row;
    std::vector<Row> rows;
    const auto take = [&](const base::Json& row) {
        rows.push_back({json::AsString(FieldOf(row, 0)).value_or(""),
                        static_cast<int>(json::AsWholeInt(FieldOf(row, 1)).value_or(0)),
                        base::JsonValue(row)});
    };
    if (json::IsArray(*standings)) {
        for (const base::Json* row : json::Elements(*standings)) take(*row);
    } else if (json::IsObject(*standings)) {
        for (const auto& [key, row] : json::Members(*standings)) take(*row);
    }
    return rows;
}

}  // namespace

// `RootOf` gets the member `Id`, as the parameter has been moved from; this relies on `Id` being
// declared before `Root`. Whether the tournament exists is not checked here but in `Find`.
Tournament::Tournament(Store& store, std::string id) : Id(std::move(id)), Root(RootOf(Id)), _store(store) {
    Lobby = store.Tree.Read<Pelvar::LobbyStats>(Root / db::tournaments::LobbyStats);
    Data = store.Tree.Read<Pelvar::TournamentMetadata>(Root / "Data");
}

std::optional<Tournament> Tournament::Find(Store& store, const std::string& id) {
    // The settings node is what makes a tournament exist, and `Save` writes it.
    if (id.empty() || !IsId(id) || !store.Tree.Exists(RootOf(id) / "Data")) return std::nullopt;
    return Tournament(store, id);
}

Tournament Tournament::RequireOpen(Store& store, const std::string& id) {
    auto found = Find(store, id);
    // An unopened tournament gets the same refusal as an unknown one, so players cannot tell that
    // it exists.
    if (!found || !found->IsOpen())
        throw Refusal(refusals::UnknownTournament, "There is no such tournament.");
    return std::move(*found);
}

void Tournament::Save(Store& store, const Pelvar::TournamentInfo& info) {
    // Built directly rather than through `Find`, since a new tournament has no settings yet. With
    // 12 players registered and 0 in `info`, 12 is written back.
    Tournament tournament(store, info.TournamentId);
    const Pelvar::LobbyStats kept = tournament.Lobby;
    tournament.Lobby = info.LobbyStats;
    tournament.Lobby.RegisteredPlayerCount = kept.RegisteredPlayerCount;
    tournament.Lobby.WonPlayersCount = kept.WonPlayersCount;
    tournament.Lobby.ClosedEarly = kept.ClosedEarly;
    store.Tree.Write(tournament.Root / "Data", info.Data);
    tournament.SaveLobby();
}

void Tournament::Forget(Store& store, const std::string& userId) {
    store.Tree.Remove(Path("TournamentMatches") / userId);
    for (const std::string& id : store.Tree.Keys(db::tournaments::Tournaments)) {
        Tournament tournament(store, id);
        store.Tree.Remove(tournament.Root / "Contacts" / userId);
        for (const std::string& room : store.Tree.Keys(tournament.DisputesPath())) {
            const auto reports =
                store.Tree.Read<std::vector<Report>>(tournament.DisputesPath() / room / "Reports");
            // The whole dispute goes, the other player's report included.
            if (std::ranges::count(reports, userId, &Report::UserId) > 0)
                store.Tree.Remove(tournament.DisputesPath() / room);
        }
        // Contacts and disputes are cleared above for unregistered users too; only a registered
        // one costs a rewrite of the standings.
        if (!tournament.StatsOf(userId)) continue;
        store.Tree.Remove(tournament.Root / db::tournaments::RegisteredUsers / userId);
        std::vector<Row> rows = RowsOf(store.Tree.Get(tournament.Standings()));
        std::erase_if(rows, [&](const Row& row) { return row.UserId == userId; });
        tournament.WriteStandings(std::move(rows));
    }
}

void Tournament::SetOpen() {
    _store.Tree.Write(Root / "Open", true);
}

bool Tournament::IsOpen() const {
    return _store.Tree.Read<bool>(Root / "Open");
}

// Writes the whole of `Lobby`, so an object held since before another change would put the old
// counts back.
void Tournament::SaveLobby() {
    _store.Tree.Write(Root / db::tournaments::LobbyStats, Lobby);
}

std::optional<Pelvar::TournamentPlayerStats> Tournament::StatsOf(const std::string& userId) {
    const Path path = Root / db::tournaments::RegisteredUsers / userId;
    // Tells a player who never registered from one whose stats are still at their defaults.
    if (!_store.Tree.Exists(path)) return std::nullopt;
    return _store.Tree.Read<Pelvar::TournamentPlayerStats>(path);
}

Pelvar::TournamentPlayerStats Tournament::RequireStats(const std::string& userId) {
    auto stats = StatsOf(userId);
    if (!stats) throw Refusal(refusals::NotRegistered, "The player has not registered in the tournament.");
    return *stats;
}

void Tournament::SaveStats(const std::string& userId, const Pelvar::TournamentPlayerStats& stats) {
    _store.Tree.Write(Root / db::tournaments::RegisteredUsers / userId, stats);
}

void Tournament::SaveContact(const std::string& userId, const std::string& name, const std::string& email,
                             const std::string& phone) {
    base::JsonValue contact = base::JsonValue::Object();
    contact.Set("Name", name).Set("Email", email).Set("Phone", phone);
    _store.Tree.Set(Root / "Contacts" / userId, *contact);
}

void Tournament::Place(const Player& player, int score) {
    std::vector<Row> rows = RowsOf(_store.Tree.Get(Standings()));
    auto at = std::ranges::find_if(rows, [&](const Row& row) { return row.UserId == player.Id; });
    // A score that has not changed keeps its place.
    if (at == rows.end() || at->Score != score) {
        if (at != rows.end()) rows.erase(at);
        // The old row is erased first, so the player appears once whether the score rose or fell.
        // Equal scores stay ahead: a new 7 among 9, 7, 7, 4 goes in just before the 4.
        at =
            rows.insert(std::ranges::find_if(rows, [&](const Row& row) { return row.Score < score; }), Row{});
    }
    const Pelvar::MiniProfile profile = player.Profile();
    base::JsonValue row = base::JsonValue::Object();
    row.Set("0", player.Id)
        .Set("1", score)
        .Set("2", profile.DisplayName)
        .Set("3", profile.AvatarUrl)
        .Set("4", player.Stats.VIPUntil.value);
    *at = {player.Id, score, std::move(row)};
    WriteStandings(std::move(rows));
}

// Only `Whole` is stored, so a change to a row's `UserId` or `Score` alone would be lost.
void Tournament::WriteStandings(std::vector<Row> rows) {
    std::vector<base::JsonValue> standings;
    for (Row& kept : rows) standings.push_back(std::move(kept.Whole));
    _store.Tree.Write(Standings(), standings);
}

// `Forget` reads `Reports` back as a list of `Report`, so the name and shape must match there.
void Tournament::RecordDispute(const std::string& roomId, const Report& first, const Report& second) {
    // A room's id is made of letters and digits, and is unique for as long as the server runs.
    _store.Tree.Set(DisputesPath() / roomId, *base::JsonValue()
                                                  .Set("RoomId", roomId)
                                                  .Set("Time", _store.Now())
                                                  .Set("Reports", std::vector<Report>{first, second}));
}

std::vector<std::string> Tournament::Disputes() {
    std::vector<std::string> lines;
    for (const std::string& room : _store.Tree.Keys(DisputesPath()))
        lines.push_back(_store.Tree.Get(DisputesPath() / room).Dump());
    return lines;
}

std::optional<Pelvar::RewardTier> Tournament::TierOf(const std::string& userId) {
    std::vector<int> before;
    for (const Row& row : RowsOf(_store.Tree.Get(Standings()))) {
        if (row.UserId == userId) {
            // The tier depends on the scores ranked above as well as the player's own: third among
            // 9, 7, 7 passes {9, 7} and 7. The result is an index into `RewardTiers`.
            const auto tier = Data.TierAt(before, row.Score);
            if (!tier) return std::nullopt;
            return Data.RewardTiers[*tier];
        }
        before.push_back(row.Score);
    }
    return std::nullopt;
}

}  // namespace server
