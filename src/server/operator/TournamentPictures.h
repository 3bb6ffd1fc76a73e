#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/Tournaments.h"
#include "server/store/Store.h"

namespace server::Operator {

/// Draws, in the tournament's colours, those of its pictures under "Tournament/<id>/" that the operator
/// has not put there: the lobby's backdrop, the logo, and the provider's logo and the prizes if it has them.
void DrawMissingTournamentPictures(Store& store, const Pelvar::TournamentInfo& info);
/// The names of those pictures that are missing, and one of them drawn, as PNG: the same in two steps, so
/// that the drawing can be done outside a transaction.
std::vector<std::string> MissingTournamentPictures(Store& store, const Pelvar::TournamentInfo& info);
std::string DrawTournamentPicture(const Pelvar::TournamentInfo& info, std::string_view name);

}  // namespace server::Operator
