#pragma once

#include "game/foundation/ObjectPooler.h"
#include "game/social/chat/PVL_ThreadPostElement.h"
#include "records/PublicChat.h"

namespace Pelvar {

/// A pooled row of the public chat, with the player's own look and everybody else's.
class PVL_ThreadPostParent final : public PoolObjectBase {
public:
    using ReportAction = std::function<void(const PublicChat::ThreadMessage&, const std::string& threadId)>;

    /// An unknown bubble or font colour takes the first of its kind.
    void SetThreadPost(const PublicChat::ThreadMessage& message, const std::string& threadId,
                       ReportAction report);

    const std::string& MessageId() const { return _messageId; }

private:
    Element<PVL_ThreadPostElement> LocalThreadPost{this, "LocalPost"};
    Element<PVL_ThreadPostElement> ForeignThreadPost{this, "ForeignPost"};
    std::string _messageId;
};

}  // namespace Pelvar
