#include "game/social/messages/PVL_PrivateChatElement.h"

#include "game/account/PelvarLocalDataBase.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/social/messages/Conversations.h"
#include "game/social/messages/PVL_ChatsPanel.h"
#include "game/ui/audio/PVL_UiAudioManager.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_PrivateChatElement);

void PVL_PrivateChatElement::Set(const PrivateChat::Chat& chat, PVL_ChatsPanel& panel) {
    _chat = chat;
    _panel = panel;
    _isSelected = false;
    SelectionGraphics->SetActive(false);
    if (chat.DisplayName.empty()) {
        DisplayName->SetText("");
    } else {
        DisplayName->SetUnshapedText(chat.DisplayName);
    }
    if (chat.AvatarURL.empty()) {
        PlayerPicture->SetDefault();
    } else {
        PlayerPicture->SetPlayerPicture(chat.AvatarURL, chat.UserId, false);
    }
    Message->SetUnshapedText(chat.Message);
    Unread->SetActive(chat.Unread);

    // The row may show another conversation, or none, by the time the answer comes.
    PelvarCloudMethods::GetPlayerUserInfo(chat.UserId, Guard([this, userId = chat.UserId](auto info) {
                                              if (!info || _chat.UserId != userId || !GetNode().ActiveSelf())
                                                  return;
                                              DisplayName->SetUnshapedText(info->DisplayName);
                                              PlayerPicture->SetPlayerPicture(info->AvatarUrl, userId,
                                                                              info->IsVIP());
                                              _chat.DisplayName = info->DisplayName;
                                              _chat.AvatarURL = info->AvatarUrl;
                                          }));
    ProfileButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        Conversations::ShowCard(_chat.UserId);
    });
    ChatButton->OnClick.Replace(*this, [this] { OpenChat(); });
    SelectionButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        SetIsSelected(!_isSelected);
    });
}

void PVL_PrivateChatElement::SetIsSelected(bool selected) {
    if (_chat.UserId.empty() || !GetNode().ActiveSelf() || !_panel) return;
    _isSelected = selected;
    SelectionGraphics->SetActive(selected);
    _panel->SelectDM(_chat, selected);
}

void PVL_PrivateChatElement::OpenChat() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    _chat.Unread = false;
    Unread->SetActive(false);
    PelvarLocalDataBase::SetChat(_chat.UserId, _chat);
    Conversations::Open(_chat.UserId);
    Conversations::Refresh();
}

}  // namespace Pelvar
