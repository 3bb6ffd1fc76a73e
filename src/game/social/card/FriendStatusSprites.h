#pragma once

#include <memory>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/foundation/records/PlayerMiniProfile.h"

namespace Pelvar {

/// The friend button of the card and of the profile page: it shows how the signed-in player stands with the
/// player shown, and sends, accepts or withdraws friendship.
class FriendStatusSprites : public Component {
public:
    Element<Button> FriendBttn{this, "."};
    Element<Node> AddFriend{this, "./AddFriend"};
    Element<Node> RequestSent{this, "./RequestSent"};
    Element<Node> RequestReceived{this, "./RequestReceived"};
    Element<Node> Friends{this, "./Friends"};

    /// `profile` owns the status record, which the button changes in place.
    void Refresh(std::shared_ptr<PlayerMiniProfile> profile);

private:
    void ShowStatus(FriendStatus status);
    void Store() const;

    std::shared_ptr<PlayerMiniProfile> _profile;
};

}  // namespace Pelvar
