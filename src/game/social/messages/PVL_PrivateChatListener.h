#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/Prelude.h"
#include "records/PrivateChat.h"

namespace Pelvar {

/// Follows the signed-in player's inbox and moves what arrives into the cache on the device: each sender's
/// conversation, a feed entry for it, and word to a chat that is open.
class PVL_PrivateChatListener : public Component {
public:
    /// Once for each sender with new messages, oldest first. Subscribe with an owner.
    static inline Event<const std::string&, const std::vector<PrivateChat::Message>&> NewMessageRecieved;

    static std::string InboxPath(const std::string& userId);

    void Start() override;

private:
    void Drain(const std::string& rawJson);

    static constexpr HvDebugLogger Logger{DebugLoggingLevel::ErrorsOnly, "[PVL_PrivateChatListener]"};
    std::string _inbox;
    /// Keys whose removal has been asked for and not yet answered.
    std::set<std::string> _removing;
};

}  // namespace Pelvar
