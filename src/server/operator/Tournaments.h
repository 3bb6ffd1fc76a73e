#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "server/operator/Seed.h"

#include "server/store/Store.h"

/// The operator's commands for tournaments. Call them inside `Store::Transact`, but for the last.
namespace server::Operator {

/// Dates relative to now, in place of those of the file.
struct TournamentDates {
    std::optional<int> StartsInMinutes;
    std::optional<int> Hours;
};

/// Creates a tournament from the JSON of a `TournamentInfo`, or changes one, keeping its players and
/// counts. The table is the game data's of the id given, and the pictures that are missing are drawn.
/// Returns the id. Nobody sees it until it is opened.
std::string CreateTournament(Store& store, std::string_view json, const TournamentDates& dates = {});
/// Lets players see the tournament, and lists it in the remote configuration from now until so many
/// days after its end, which leaves time to claim the prizes.
void OpenTournament(Store& store, const std::string& id, int listedDaysAfterEnd);
/// Ends the tournament now. It stays listed, for its standings and prizes.
void CloseTournament(Store& store, const std::string& id);
/// The matches of which both players reported a win that the other's denies, which counted for neither:
/// a line of JSON each.
std::vector<std::string> TournamentDisputes(Store& store, const std::string& id);

/// The tournament of a new server: open, registering for three days and then played for a week. Its
/// pictures come with `DrawSeedTournamentPictures`.
void SeedTournament(Store& store);
/// Draws those of the seed tournament's pictures that are missing, while it exists. Call it outside
/// `Store::Transact`: it makes its own, each short, through `onStore`.
void DrawSeedTournamentPictures(Store& store, const OnStore& onStore);

}  // namespace server::Operator
