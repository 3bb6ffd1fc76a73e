#include "game/social/messages/PVL_PrivateChatPopup.h"

#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/records/PlayerMiniProfile.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_PrivateChatPopup);

void PVL_PrivateChatPopup::ShowChatOnly(const std::string& userId, Action onHide) {
    if (userId.empty() || userId == PlayerMiniProfile::Unknown || userId == PelvarPlayer::UserId())
        return FeedbackManager::ShowGeneralError();
    GenericPopUp::ShowLoading(0.85f);
    PelvarCloudMethods::GetPlayerUserInfo(userId, Guard([this, onHide](std::shared_ptr<UserInfo> other) {
                                              GenericPopUp::HideLoading();
                                              if (!other || other->UserId.empty())
                                                  return FeedbackManager::ShowGeneralError();
                                              ShowWith(*other, onHide);
                                          }),
                                          [](const std::string&) {
                                              GenericPopUp::HideLoading();
                                              FeedbackManager::ShowGeneralError();
                                          });
}

void PVL_PrivateChatPopup::ShowWith(const UserInfo& other, Action onHide) {
    if (IsShowing()) _chat->Close();
    _picture->SetPlayerPicture(other.AvatarUrl, other.UserId, other.IsVIP());
    _name->SetUnshapedText(other.DisplayName);
    _chat->Open(other);
    ShowWithBack(Guard([this, onHide] {
        _chat->Close();
        Hide(onHide);
    }));
}

}  // namespace Pelvar
