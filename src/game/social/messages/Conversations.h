#pragma once

#include <string>

#include "game/foundation/Prelude.h"

/// The ways into private conversations that other screens take.
namespace Pelvar::Conversations {

/// Opens the player card on its chat with that player, over whatever is showing in the home scene.
void Open(const std::string& userId);
/// Opens the whole player card.
void ShowCard(const std::string& userId);
/// `Open`, for an action that may run in a later scene, where it does nothing.
Action Opener(std::string userId);
/// Has the list of conversations read its page again, if it is showing.
void Refresh();

}  // namespace Pelvar::Conversations
