#include "game/social/card/FriendStatusSprites.h"

#include "game/account/PelvarLocalDataBase.h"

namespace Pelvar {

REGISTER_COMPONENT(FriendStatusSprites);

void FriendStatusSprites::Refresh(std::shared_ptr<PlayerMiniProfile> profile) {
    _profile = std::move(profile);
    FriendBttn->SetInteractable(true);
    // A click bound for the player shown before must never reach this one.
    FriendBttn->OnClick.Remove(*this);
    ShowStatus(_profile->FriendshipStatus.Status);
}

void FriendStatusSprites::ShowStatus(FriendStatus status) {
    AddFriend->SetActive(status == FriendStatus::Default);
    Friends->SetActive(status == FriendStatus::Friends);
    RequestSent->SetActive(status == FriendStatus::RequestSent);
    RequestReceived->SetActive(status == FriendStatus::RequestRecieved);
    if (status == FriendStatus::Blocked) FriendBttn->SetInteractable(false);
}

void FriendStatusSprites::Store() const {
    PelvarLocalDataBase::SetPlayerMiniProfile(*_profile);
}

}  // namespace Pelvar
