#include "game/modes/vip/PVL_VIPInviteRow.h"

#include "game/ui/text/StringExtension.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPInviteRow);

void PVL_VIPInviteRow::SetFriend(Profile profile, Invite invite) {
    _profile = std::move(profile);
    // Named for the friend, so that a tap can be aimed at one of them.
    InviteButton->GetNode().Name = "VipInvite-" + _profile->UserId;
    Name->SetText(StringExtension::FixRtlLetters(_profile->DisplayName));
    Picture->SetPlayerPicture(_profile->AvatarUrl, _profile->UserId, _profile->PlayerStats.IsVIP());
    InviteButton->OnClick.Replace(*this, [this, invite = std::move(invite)] {
        if (invite && _profile) invite(_profile);
    });
}

}  // namespace Pelvar
