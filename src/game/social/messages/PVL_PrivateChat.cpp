#include "game/social/messages/PVL_PrivateChat.h"

#include <algorithm>

#include "base/Utf8.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/messages/Conversations.h"
#include "game/social/messages/PVL_PrivateChatListener.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "records/ProfanityFilter.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_PrivateChat);

void PVL_PrivateChat::Awake() {
    InitChatPool();
    _card = GetNode().Get<PVL_MiniProfile>();
    if (!_card) return;
    _card->ChatOpened.Add(*this, [this](const PVL_MiniProfile::Profile& profile) {
        if (profile) Open(profile->ToUserInfo());
    });
    _card->ChatButton->SetInteractable(true);
    _card->ChatButton->OnClick.Replace(*this, [this] { OpenTab(); });
}

void PVL_PrivateChat::OnDisable() {
    if (_tabOpen) BackManager::ConsumeBackOf(*this);
    _tabOpen = false;
    if (!ActiveChatUserId().empty()) Close();
}

void PVL_PrivateChat::OpenTab() {
    const PVL_MiniProfile::Profile& shown = _card->Shown();
    if (!shown) return;
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
    Open(shown->ToUserInfo());
    // The chat takes the room of the profile's body.
    _card->ProfileLayout->SetActive(false);
    _card->ChatGameObject->SetActive(true);
    _tabOpen = true;
    BackManager::RegisterBack(Guard([this] { CloseTab(); }), this);
    ScrollToNewest();
}

void PVL_PrivateChat::CloseTab() {
    _tabOpen = false;
    Close();
    _card->ChatGameObject->SetActive(false);
    _card->ProfileScrollRect->SetVerticalPosition(1);
    _card->ProfileLayout->SetActive(true);
}

void PVL_PrivateChat::InitChatPool() {
    if (std::exchange(_chatPoolInitialized, true)) return;
    _messagesPool = {"social/messages/message", MessagesShown, &ChatScrollRect->Content()};
    _messagesPool.MaxPooledObjects = MessagesShown;
}

void PVL_PrivateChat::Open(const UserInfo& other) {
    _partner = other;
    if (_card) _card->ActiveChatUserId = other.UserId;
    PopulateChatMessages(other.UserId);
    // Sending is for VIP players: the others learn it before they type a message in vain.
    NewMessageInput->Placeholder().SetKey(
        PelvarPlayer::LocalStats().IsVIP() ? "Card-Message-Placeholder" : "Card-Message-VIP-Placeholder");
    // Replaced, never added: an earlier opening must not send to its own partner as well.
    NewMessageInput->OnValueChanged.Replace(
        *this, [this](const std::string& text) { SendMessageBttn->SetInteractable(!text.empty()); });
    SendMessageBttn->SetInteractable(!NewMessageInput->Text().empty());
    SendMessageBttn->OnClick.Replace(*this, [this] { Submit(); });
    NewMessageInput->OnKeyboardSubmit.Replace(*this, [this] { Submit(); });
    PVL_PrivateChatListener::NewMessageRecieved.Replace(
        *this, [this](const std::string& userId, const std::vector<PrivateChat::Message>& messages) {
            OnNewMessageRecieved(userId, messages);
        });
}

void PVL_PrivateChat::Close() {
    SendMessageBttn->OnClick.Remove(*this);
    NewMessageInput->OnKeyboardSubmit.Remove(*this);
    SendMessageBttn->SetInteractable(false);
    NewMessageInput->SetText("");
    _inputHeight->ForceResetHeight();
    PVL_PrivateChatListener::NewMessageRecieved.Remove(*this);
    if (_card) _card->ActiveChatUserId.clear();
    _partner = {};
}

void PVL_PrivateChat::PopulateChatMessages(const std::string& userId) {
    InitChatPool();
    _messagesPool.ResetAllPooledObjects();
    PelvarLocalDataBase::GetMessages(userId, MessagesShown,
                                     [this](const std::vector<PrivateChat::Message>& newestFirst) {
                                         for (auto message = newestFirst.rbegin();
                                              message != newestFirst.rend(); ++message)
                                             ShowMessage(*message);
                                     },
                                     {});
    ShowWhetherEmpty();
    ScrollToNewest();
}

void PVL_PrivateChat::OnNewMessageRecieved(const std::string& userId,
                                           const std::vector<PrivateChat::Message>& messages) {
    if (userId.empty() || userId != ActiveChatUserId()) return;
    for (const PrivateChat::Message& message : messages) ShowMessage(message);
    ShowWhetherEmpty();
    ScrollToNewest();
}

void PVL_PrivateChat::ShowMessage(const PrivateChat::Message& message) {
    if (PVL_PrivateMessage* row = _messagesPool.GetObject()) row->Set(message);
}

void PVL_PrivateChat::ScrollToNewest() {
    ChatScrollRect->SetVerticalPosition(0);
}

void PVL_PrivateChat::ShowWhetherEmpty() {
    NoMessages->SetActive(!_messagesPool.IsAnyActive());
}

void PVL_PrivateChat::Submit() {
    const std::string text = base::Trim(NewMessageInput->Text());
    NewMessageInput->SetText(text);
    if (text.empty()) return FeedbackManager::InputFieldWarning(*NewMessageInput);
    SendDM(ProfanityFilter::ReplaceProfanity(text));
}

void PVL_PrivateChat::SendDM(const std::string& text) {
    if (!PelvarPlayer::LocalStats().IsVIP()) {
        PVL_LevelThreeParent::Instance()->VIPPopup->Show();
        return;
    }
    GenericPopUp::ShowLoading(0.85f);
    // The answer may come after the chat has moved on to somebody else, or after the scene has gone.
    PelvarCloudMethods::SendDM(
        _partner.UserId, text, Guard([this, partner = _partner, text](bool) {
            GenericPopUp::HideLoading();
            const PrivateChat::Message sent{PelvarPlayer::UserId(), JDateTime::Now(), text};
            PelvarLocalDataBase::SetMessage(partner.UserId, sent);
            PelvarLocalDataBase::SetChat(partner.UserId, {.UserId = partner.UserId,
                                                          .Message = text,
                                                          .Unread = false,
                                                          .Timestamp = sent.Timestamp,
                                                          .DisplayName = partner.DisplayName,
                                                          .AvatarURL = partner.AvatarUrl});
            Conversations::Refresh();
            if (partner.UserId != ActiveChatUserId()) return;
            ShowMessage(sent);
            ShowWhetherEmpty();
            ScrollToNewest();
            NewMessageInput->SetText("");
            _inputHeight->ForceResetHeight();
        }),
        [](const std::string& why) {
            GenericPopUp::HideLoading();
            why == PelvarCloudMethods::TooManyTries ? FeedbackManager::ShowTooManyTries()
                                                    : FeedbackManager::ShowGeneralError();
        });
}

}  // namespace Pelvar
