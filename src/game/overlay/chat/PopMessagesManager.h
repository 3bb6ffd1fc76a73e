#pragma once

#include "engine/tween/Sequence.h"
#include "game/overlay/chat/ChatElementHolder.h"
#include "game/ui/widgets/PVL_ChatInputField.h"
#include "hosted/rooms/NetworkView.h"

namespace Pelvar {

/// The chat of an online match, and its badge on the top bar.
class PopMessagesManager : public Component {
public:
    void SendChat(const std::string& text);
    void SendChatViaRPC(const std::string& text, int seat, int bubble, int font,
                        const hosted::CallInfo& call);
    /// The chat has been opened: calms the badge and shows the newest message.
    void MarkRead();

    void Start() override;

private:
    ChatElementHolder& NewestRow();
    void AnnounceUnread();
    Step Delay();

    Element<Node> ChatPopUp{this, "ChatPopUp"};
    Element<Node> ChatIcon{this, "MessagesButton/Icon"};
    Element<ScrollView> ScrollRect{this, "ChatList"};
    Element<ListStates> _listStates{this, "ChatList"};
    Element<Button> SendButton{this, "ChatSend"};
    Element<CanvasGroup> _sendGroup{this, "ChatSend"};
    Element<PVL_ChatInputField> InputField{this, "ChatInput"};

    Ref<hosted::NetworkView> _view;
    ObjectPooler<ChatElementHolder> _rows;
    Sequence _wiggle;
};

}  // namespace Pelvar
