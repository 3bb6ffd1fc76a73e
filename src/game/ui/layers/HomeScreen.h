#pragma once

#include "game/foundation/Registered.h"
#include "records/JDateTime.h"

namespace Pelvar {

/// What the earlier folders ask of home's page, profile, notifications and settings, which come later. Home
/// fills it when the game starts; each call does nothing while its screen is away.
class HomeScreen {
public:
    /// Throws until home has registered it.
    static HomeScreen& Get() { return Registered<HomeScreen>::Get(); }

    /// A reward changed what the page's advertisement button offers.
    virtual void RefreshAdButton() = 0;
    virtual void ShowCouponsBadge(bool shown) = 0;
    /// The daily gift was claimed: the page stops showing it ready, or, away from home, the next is reminded
    /// of.
    virtual void RemindOfNextGift(JDateTime claimTime) = 0;
    /// The player's equipped items changed.
    virtual void RefreshProfileStats() = 0;
    virtual void ShowNotifications() = 0;
    virtual void HideNotifications() = 0;
    virtual void ShowSettings() = 0;

protected:
    ~HomeScreen() = default;
};

}  // namespace Pelvar
