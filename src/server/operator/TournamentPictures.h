#pragma once

#include "game/foundation/records/Tournaments.h"
#include "server/store/Store.h"

namespace server::Operator {

/// Draws, in the tournament's colours, those of its pictures under "Tournament/<id>/" that the operator
/// has not put there: the lobby's backdrop, the logo, and the provider's logo and the prizes if it has them.
void DrawMissingTournamentPictures(Store& store, const Pelvar::TournamentInfo& info);

}  // namespace server::Operator
