#pragma once

#include "game/ui/layers/HomeScreen.h"

namespace Pelvar {

/// Home's page, profile and reminders, as the earlier folders reach them.
class HomeScreenOfTabs final : public HomeScreen {
public:
    /// Registers it with the world, and hands the weekly winners' board the page's list. Needs the world.
    static void Install();

    void RefreshAdButton() override;
    void ShowCouponsBadge(bool shown) override;
    void RemindOfNextGift(JDateTime claimTime) override;
    void RefreshProfileStats() override;
    void ShowNotifications() override;
    void HideNotifications() override;
    void ShowSettings() override;
};

}  // namespace Pelvar
