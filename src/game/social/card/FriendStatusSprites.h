#pragma once

#include <memory>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "records/PlayerMiniProfile.h"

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
    /// Shows the new status, which the shared profile keeps, and keeps the profile on the device.
    void Became(FriendStatus status);
    void SendRequest();
    void AskRemove();
    void Remove();
    void Accept();
    /// The answer came for the player still shown.
    bool StillShowing(const std::shared_ptr<PlayerMiniProfile>& asked) const { return asked == _profile; }
    /// While a sent request waits, his acceptance shows at once.
    void AwaitAcceptance();
    /// Ends a request that failed: the banner, the spinner down and, when `enable`, the button usable.
    void Failed(const std::shared_ptr<PlayerMiniProfile>& asked, bool enable);

    std::shared_ptr<PlayerMiniProfile> _profile;
    /// Owns the listener on the friend list's entry for the player shown.
    std::unique_ptr<Object> _acceptance;
};

}  // namespace Pelvar
