#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "records/PrivateChat.h"

namespace Pelvar {

/// One message of a private chat: the own ones on one side, the other player's on the other.
class PVL_PrivateMessage : public PoolObjectBase {
public:
    void Set(const PrivateChat::Message& message);

private:
    Element<Node> LocalBubble{this, "LocalBubble"};
    Element<Node> ForiegnBubble{this, "ForiegnBubble"};
    Element<Label> _localText{this, "LocalBubble/Message"};
    Element<Label> _localTime{this, "LocalBubble/Timestamp"};
    Element<Label> _foreignText{this, "ForiegnBubble/Message"};
    Element<Label> _foreignTime{this, "ForiegnBubble/Timestamp"};
};

}  // namespace Pelvar
