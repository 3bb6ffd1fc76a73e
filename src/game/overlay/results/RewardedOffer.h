#pragma once

#include <string>

#include "game/foundation/Prelude.h"
#include "game/foundation/Registered.h"

namespace Pelvar {

/// The rewarded advertisement that the results offer for a bonus. The store, which comes later, fills it at
/// start-up.
class RewardedOffer {
public:
    /// Throws until the store has registered it.
    static RewardedOffer& Get() { return Registered<RewardedOffer>::Get(); }

    /// Draws whether the offer is made this time.
    virtual bool DrawChance() = 0;
    /// An advertisement is loaded.
    virtual bool IsAvailable() const = 0;
    /// Asks whether the player will watch one for `amount`, and calls back on how it went.
    virtual void Show(const std::string& message, int amount, Action watched, Action notComplete) = 0;

protected:
    ~RewardedOffer() = default;
};

}  // namespace Pelvar
