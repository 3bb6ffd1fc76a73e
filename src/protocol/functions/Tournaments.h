#pragma once

/// The tournament functions, each with its name under `FunctionsPath` and its form fields. The game and the
/// server both name them from here. Their refusals are `refusals::Tournaments`.
namespace protocol::functions {

/// Every function of a tournament but the list names it so.
constexpr const char* TournamentId = "tournamentId";

/// Takes no token.
namespace GetActiveTournamentList {
constexpr const char* Name = "GetActiveTournamentList";
/// A JSON array of the tournament ids that the remote configuration lists.
constexpr const char* ActiveTournaments = "activeTournaments";
}  // namespace GetActiveTournamentList

namespace TournamentRegister {
constexpr const char* Name = "TournamentRegister";
constexpr const char* PlayerName = "name";
constexpr const char* Email = "email";
constexpr const char* Phone = "phone";
}  // namespace TournamentRegister

namespace TournamentEnterGame {
constexpr const char* Name = "TournamentEnterGame";
}  // namespace TournamentEnterGame

namespace TournamentExitGame {
constexpr const char* Name = "TournamentExitGame";
/// "1" for a win, "0" for a loss.
constexpr const char* Status = "status";
constexpr const char* OpponentId = "opponentId";
constexpr const char* MyScore = "myScore";
constexpr const char* OtherScore = "otherScore";
}  // namespace TournamentExitGame

/// The game's ready mark is its own: the server keeps none, and answers the player's standing.
namespace TournamentPlayerResetReady {
constexpr const char* Name = "TournamentPlayerResetReady";
}  // namespace TournamentPlayerResetReady

namespace TournamentGetPlayerRewardTier {
constexpr const char* Name = "TournamentGetPlayerRewardTier";
}  // namespace TournamentGetPlayerRewardTier

namespace TournamentClaimRewards {
constexpr const char* Name = "TournamentClaimRewards";
}  // namespace TournamentClaimRewards

}  // namespace protocol::functions
