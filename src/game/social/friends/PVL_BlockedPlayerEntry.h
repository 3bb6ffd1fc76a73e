#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/ObjectPooler.h"

namespace Pelvar {

/// One blocked player in the block list, with the way to their card and the unblocking. Its layout is
/// "social/friends/blocked-row".
class PVL_BlockedPlayerEntry final : public PoolObjectBase {
public:
    /// `onUnblocked` runs once the player has left the block list.
    void Set(const std::string& userId, const std::string& displayName, VoidCallback onUnblocked);

private:
    Element<Label> DisplayName{this, "DisplayName"};
    Element<Button> ProfileButton{this, "ProfileButton"};
    Element<Button> UnblockButton{this, "UnblockButton"};
};

}  // namespace Pelvar
