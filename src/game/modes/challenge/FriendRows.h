#pragma once

#include <memory>
#include <span>
#include <vector>

#include "game/foundation/Prelude.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class PVL_FriendElement;

/// Friend rows that a screen keeps between openings: each is bound again to the friend of its place, those
/// beyond the new count are destroyed and those missing are made under `parent`.
namespace FriendRows {

void Bind(std::vector<Ref<PVL_FriendElement>>& rows, Node& parent,
          std::span<const std::shared_ptr<PlayerMiniProfile>> friends);

}  // namespace FriendRows
}  // namespace Pelvar
