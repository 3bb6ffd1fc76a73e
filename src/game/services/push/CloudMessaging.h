#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/foundation/Prelude.h"
#include "hosted/push/Push.h"

namespace Pelvar {

/// The game's way to the push service.
struct CloudMessaging {
    static inline Event<const hosted::Push::Notification&> OnMessageRecieved;

    static void Initialize();
    /// This device's subscription id; nothing before `Initialize`.
    static std::optional<std::string> OneSignalId();
    static void OneSignalSetTag(const std::map<std::string, std::string>& tags);
};

}  // namespace Pelvar
