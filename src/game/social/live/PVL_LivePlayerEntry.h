/*
 * Declares the pooled row for one live player, which SetEntry fills again for each player it is
 * given.
 */
#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/live/LivePlayer.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

/// One avatar of the live strip.
class PVL_LivePlayerEntry final : public PoolObjectBase {
public:
    // The button's handler reads this when pressed, so it opens the player set last.
    std::string UserId;

    void SetEntry(const LivePlayer& player);

private:
    Element<PVL_PlayerPicture> PlayerPicture{this, "./PlayerPicture", Presence::Optional};
    Element<Button> ViewProfileBttn{this, "./ViewProfileBttn", Presence::Optional};
};

}  // namespace Pelvar
