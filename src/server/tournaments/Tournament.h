#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/tree/Tournaments.h"
#include "records/Tournaments.h"
#include "server/database/Path.h"
#include "server/players/Player.h"
#include "server/store/Store.h"

namespace server {

/// One tournament under `protocol::tree::tournaments::Tournaments/<id>/`. Players read its `LobbyStats`,
/// their own `RegisteredUsers` entry and the standings; the settings, the open mark and the registration
/// forms are the server's alone.
class Tournament {
public:
    /// The standings are rewritten whole after each match, so a tournament takes at most so many players.
    static constexpr int MostPlayers = 5000;

    static Path RootOf(std::string_view id) { return Path(protocol::tree::tournaments::Tournaments) / id; }
    /// A tournament that the operator has created, opened or not.
    static std::optional<Tournament> Find(Store& store, const std::string& id);
    /// Refuses a tournament that players cannot see.
    static Tournament RequireOpen(Store& store, const std::string& id);

    /// Removes a deleted account from every tournament: its entry, its row and what it registered with.
    static void Forget(Store& store, const std::string& userId);
    /// Writes the settings and the dates of a new or changed tournament, keeping its players and counts.
    static void Save(Store& store, const Pelvar::TournamentInfo& info);
    void SetOpen();
    bool IsOpen() const;

    const std::string Id;
    const Path Root;
    Pelvar::LobbyStats Lobby;
    Pelvar::TournamentMetadata Data;

    Pelvar::TournamentInfo Info() const { return {Id, Lobby, Data}; }
    void SaveLobby();

    std::optional<Pelvar::TournamentPlayerStats> StatsOf(const std::string& userId);
    /// Refuses a player who has not registered.
    Pelvar::TournamentPlayerStats RequireStats(const std::string& userId);
    void SaveStats(const std::string& userId, const Pelvar::TournamentPlayerStats& stats);
    /// What the player gave at registration, if the tournament asks for it. Nobody else reads it.
    void SaveContact(const std::string& userId, const std::string& name, const std::string& email,
                     const std::string& phone);

    /// Puts the player at the place that his score earns, after those who reached it first, with his
    /// present name, avatar and VIP time.
    void Place(const Player& player, int score);
    /// The tier that the player won, if any, once the tournament is over.
    std::optional<Pelvar::RewardTier> TierOf(const std::string& userId);

    /// The matches that both players reported as won where the other's report denies it, for the operator:
    /// each the JSON of the room's id, when the second report came, and each report as its player gave it.
    struct Report {
        std::string UserId;
        int MyScore = 0;
        int OtherScore = 0;

        JSON_FIELDS(UserId, MyScore, OtherScore)
    };
    void RecordDispute(const std::string& roomId, const Report& first, const Report& second);
    std::vector<std::string> Disputes();

    /// A row of the standings, as the boards' rows are: "0" the id, "1" the score, "2" the name, "3" the
    /// avatar and "4" the end of the VIP time.
    struct Row {
        std::string UserId;
        int Score = 0;
        base::JsonValue Whole;
    };

private:
    Tournament(Store& store, std::string id);

    void WriteStandings(std::vector<Row> rows);

    Path Standings() const {
        return Root / protocol::tree::tournaments::Leaderboards /
               protocol::tree::tournaments::CurrentStandings;
    }
    Path DisputesPath() const { return Root / "Disputes"; }

    Store& _store;
};

}  // namespace server
