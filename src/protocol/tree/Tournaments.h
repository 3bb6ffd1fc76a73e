#pragma once

/// The tournaments in the realtime database, under `Tournaments/<tournament id>`.
namespace protocol::tree::tournaments {

constexpr const char* Tournaments = "Tournament_V2";
/// What the lobby shows, which every player reads.
constexpr const char* LobbyStats = "LobbyStats";
/// A child for each player who registered, with his standing.
constexpr const char* RegisteredUsers = "RegisteredUsers";
/// `Leaderboards/Current` holds the standings.
constexpr const char* Leaderboards = "Leaderboards";
constexpr const char* CurrentStandings = "Current";

}  // namespace protocol::tree::tournaments
