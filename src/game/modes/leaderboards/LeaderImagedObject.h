#pragma once

#include "engine/gui/Widgets.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/LeaderBoardEntryHolder.h"

namespace Pelvar {

/// One card of a leaderboard's podium.
class LeaderImagedObject final : public Component {
public:
    /// Empty while the place is vacant.
    std::string UserId;

    void Set(const LeaderBoardEntry& entry, bool isLocalPlayer);
    void Clear();

private:
    Element<PVL_PlayerPicture> PlayerPicture{this, "./Picture"};
    Element<Label> Name{this, "./Name"};
    Element<Label> _score{this, "./Score"};
    Element<CanvasGroup> _group{this, "."};
    /// Opens the card of another player.
    Element<Button> _button{this, "."};
};

}  // namespace Pelvar
