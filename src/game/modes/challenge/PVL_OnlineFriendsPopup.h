#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

class PVL_FriendElement;

/// The friends who are on line now, each an ordinary friend row whose buttons challenge, show the card or
/// send a gift; with nobody on line, a notice and a button that invites new friends.
class PVL_OnlineFriendsPopup final : public PVL_LevelThreePanel {
public:
    /// Refreshes the friends' states first.
    void Show();

    void Awake() override;

private:
    void Populate();

    Element<Node> ScrollViewParent{this, "OnlineFriendsRows"};
    Element<Node> EmptyState{this, "NoOnlineFriends"};
    Element<Button> ReferButton{this, "OnlineFriendsRefer"};
    /// Kept between openings and bound again.
    std::vector<Ref<PVL_FriendElement>> OnlineFriendElements;
};

}  // namespace Pelvar
