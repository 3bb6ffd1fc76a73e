#pragma once

#include <memory>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// The card's three buttons that challenge its player: one against one, everyone for himself, or teams.
class ChallengeMode : public Component {
public:
    Element<Node> ChallengeHolder{this, "."};
    Element<Button> DefaultButton{this, "ChallengeDefault"};
    Element<Button> FreeForAllButton{this, "ChallengeFreeForAll"};
    Element<Button> TeamsButton{this, "ChallengeTeams"};

    /// Also puts the room hub back to one against one, whether the buttons show or not.
    void Init(std::shared_ptr<PlayerMiniProfile> profile);
    /// By the button's place: 0 one against one, 1 everyone for himself, 2 teams.
    void SelectMode(int index);

private:
    std::shared_ptr<PlayerMiniProfile> _miniProfile;
};

}  // namespace Pelvar
