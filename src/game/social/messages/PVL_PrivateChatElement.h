#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/PrivateChat.h"

namespace Pelvar {

class PVL_ChatsPanel;

/// One conversation in the list: the other player, the last message, and whether it is read.
class PVL_PrivateChatElement : public PoolObjectBase {
public:
    void Set(const PrivateChat::Chat& chat, PVL_ChatsPanel& panel);
    const PrivateChat::Chat& Shown() const { return _chat; }

    bool IsSelected() const { return _isSelected; }
    /// Does nothing while the row shows no chat or is off.
    void SetIsSelected(bool selected);

private:
    void OpenChat();

    Element<PVL_PlayerPicture> PlayerPicture{this, "ChatPicture"};
    Element<Label> DisplayName{this, "ChatName"};
    Element<Label> Message{this, "ChatLastMessage"};
    Element<Node> Unread{this, "ChatUnread"};
    Element<Button> ProfileButton{this, "ChatProfile"};
    Element<Button> ChatButton{this, "."};
    Element<Button> SelectionButton{this, "ChatSelect"};
    Element<Node> SelectionGraphics{this, "ChatSelected"};

    PrivateChat::Chat _chat;
    Ref<PVL_ChatsPanel> _panel;
    bool _isSelected = false;
};

}  // namespace Pelvar
