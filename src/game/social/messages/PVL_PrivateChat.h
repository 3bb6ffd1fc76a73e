#pragma once

#include <string>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/messages/PVL_PrivateMessage.h"
#include "game/ui/text/ArabicInputField.h"
#include "game/ui/widgets/PVL_ChatInputField.h"
#include "records/PrivateChat.h"
#include "records/UserInfo.h"

namespace Pelvar {

class PVL_MiniProfile;

/// The player card's one-to-one chat with the player shown: the newest messages from the cache, those that
/// arrive while it is open, and a field that sends. Reading is open to all; sending is for VIP players. It
/// opens with the chat-only card and with the full card's chat button, and ends when the card closes.
class PVL_PrivateChat : public Component {
public:
    static constexpr int MessagesShown = 25;

    /// Shows the conversation with `other` and follows it until `Close`. Opening again for another player
    /// sends to that one only.
    void Open(const UserInfo& other);
    void Close();
    /// Empty while no chat is open.
    const std::string& ActiveChatUserId() const { return _partner.UserId; }

    void PopulateChatMessages(const std::string& userId);
    void OnNewMessageRecieved(const std::string& userId, const std::vector<PrivateChat::Message>& messages);
    /// Puts the message at the end of the chat, past the oldest when it is full.
    void ShowMessage(const PrivateChat::Message& message);
    /// Scrolls to the newest message.
    void ScrollToNewest();

    void Awake() override;
    void OnDisable() override;

private:
    void InitChatPool();
    /// The full card's chat tab, which its back handler closes again.
    void OpenTab();
    void CloseTab();
    void Submit();
    void SendDM(const std::string& text);
    void ShowWhetherEmpty();

    Element<ScrollView> ChatScrollRect{this, "ChatScrollRect"};
    Element<Node> NoMessages{this, "NoMessages"};
    Element<PVL_ChatInputField> NewMessageInput{this, "NewMessageInput"};
    Element<ArabicInputField> _inputHeight{this, "NewMessageInput"};
    Element<Button> SendMessageBttn{this, "SendMessageBttn"};

    ObjectPooler<PVL_PrivateMessage> _messagesPool;
    bool _chatPoolInitialized = false;
    Ref<PVL_MiniProfile> _card;
    UserInfo _partner;
    bool _tabOpen = false;
};

}  // namespace Pelvar
