#pragma once

#include "game/foundation/ObjectPooler.h"
#include "game/overlay/chat/ChatElement.h"

namespace Pelvar {

/// A row of the chat list, which shows one of its two bubbles.
class ChatElementHolder : public PoolObjectBase {
public:
    ChatElement& Use(bool own) const {
        Local->SetActive(own);
        Foreign->SetActive(!own);
        return own ? *Local : *Foreign;
    }

private:
    Element<ChatElement> Local{this, "Local"};
    Element<ChatElement> Foreign{this, "Foreign"};
};

}  // namespace Pelvar
