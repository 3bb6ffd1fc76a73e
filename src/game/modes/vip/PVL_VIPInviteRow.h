#pragma once

#include <functional>
#include <memory>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// One online VIP friend in a VIP room's invite list: picture, name and an invite button.
class PVL_VIPInviteRow final : public Component {
public:
    using Profile = std::shared_ptr<PlayerMiniProfile>;
    using Invite = std::function<void(const Profile& friendProfile)>;

    void SetFriend(Profile profile, Invite invite);
    const Profile& Friend() const { return _profile; }

private:
    Element<PVL_PlayerPicture> Picture{this, "InvitePicture"};
    Element<Label> Name{this, "InviteName"};
    Element<Button> InviteButton{this, "InviteSend"};

    Profile _profile;
};

}  // namespace Pelvar
