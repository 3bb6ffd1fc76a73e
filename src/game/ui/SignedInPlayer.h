#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// What the shared widgets show of the signed-in player. They also run where there is no account, so the
/// account side supplies it.
struct SignedInPlayer {
    std::string UserId;
    std::string DisplayName;
    std::string AvatarUrl;
    bool IsVIP = false;
    std::int64_t Coins = 0;
    /// The player's picture, or the default one until it has loaded.
    Sprite Avatar;

    /// Nothing while nobody is signed in.
    static std::optional<SignedInPlayer> Current();
    static void SetSource(std::function<std::optional<SignedInPlayer>()> source);
};

}  // namespace Pelvar
