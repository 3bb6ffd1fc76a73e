#pragma once

#include <string>

#include "game/social/messages/PVL_PrivateChat.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// A private chat on its own, over the home screen: the other player's picture and name above the chat.
class PVL_PrivateChatPopup : public PVL_LevelThreePanel {
public:
    /// Fetches the player and opens on the chat with them; closing it ends the chat.
    void ShowChatOnly(const std::string& userId, Action onHide = {});

private:
    void ShowWith(const UserInfo& other, Action onHide);

    Element<PVL_PrivateChat> _chat{this, "PrivateChat"};
    Element<PVL_PlayerPicture> _picture{this, "ChatPartnerPicture"};
    Element<Label> _name{this, "ChatPartnerName"};
};

}  // namespace Pelvar
