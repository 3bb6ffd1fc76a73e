#pragma once

#include <memory>
#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/ObjectPooler.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class PVL_PlayerPicture;

/// One player with the buttons of how the signed-in player stands with them: a friend, a request or a search
/// result. Screens that reuse it give the main button an action of their own. Its layouts are
/// "social/friends/friend-row" and "social/friends/request-row", whose buttons have no caption.
class PVL_FriendElement final : public PoolObjectBase {
public:
    /// Shared: the row changes the status in place, and late answers may still hold it after the row shows
    /// another player.
    using Profile = std::shared_ptr<PlayerMiniProfile>;

    /// The request that a request row shows: the sender's user id.
    std::string RequestId;
    /// When set, the main button only plays its sound and calls this.
    VoidCallback MainActionCallback;

    const Profile& PlayerProfile() const { return _profile; }
    /// Also makes the row and both buttons usable again, whatever an earlier player left them as.
    void SetPlayerProfile(Profile profile);
    bool IsOnline() const { return _isOnline; }
    void SetIsOnline(bool online);
    void SetButtons();

    void Awake() override;

private:
    void FriendshipAction();
    void AddFriend();
    void AcceptRequest();
    void RejectRequest();
    /// Whether the row still shows the player of that binding.
    bool Shows(int binding) const { return binding == _binding; }
    void SetButtonsInteractable(bool interactable);

    Element<PVL_PlayerPicture> PlayerPicture{this, "PlayerPicture"};
    Element<Label> Name{this, "Name"};
    Element<Button> ProfileButton{this, "ProfileButton"};
    Element<Label> MainActionCaption{this, "MainActionCaption", Presence::Optional};
    Element<Button> MainActionButton{this, "MainActionButton", Presence::Optional};
    Element<Button> SecondaryActionButton{this, "SecondaryActionButton", Presence::Optional};

    Profile _profile = std::make_shared<PlayerMiniProfile>();
    bool _isOnline = false;
    /// Counts the profiles bound, so that an answer about an earlier one leaves the row alone.
    int _binding = 0;
};

}  // namespace Pelvar
