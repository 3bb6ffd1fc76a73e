/*
 * Passes requests from other parts of the game to the home page, the profile, the notification
 * list and the settings. Each call looks its target up afresh and does nothing when it is absent,
 * except the gift reminder, which has another way. No request is kept for later.
 */
#include "game/home/panel/HomeScreenOfTabs.h"

#include "engine/core/World.h"
#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/home/notifications/PVL_NotificationsTab.h"
#include "game/home/panel/PVL_HomePanel.h"
#include "game/home/profile/PVL_ProfilePanel.h"
#include "game/home/settings/PVL_Settings.h"
#include "game/modes/leaderboards/PVL_LeaderBoardWinners.h"
#include "game/ui/layers/PVL_LevelOneParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"

namespace Pelvar {
namespace {

// Null while there are no tabs or they hold no home page, so callers must test it.
PVL_HomePanel* Page() {
    const auto tabs = PVL_LevelOneParent::Instance();
    return tabs && tabs->HomePanel ? tabs->HomePanel.Get() : nullptr;
}

}  // namespace

void HomeScreenOfTabs::Install() {
    World& world = World::Current();
    Registered<HomeScreen>::Register(world.Service<Object>(), world.Service<HomeScreenOfTabs>());
    // The hook finds the page at the time of the call. Without a page, the callback is not called
    // at all.
    PVL_LeaderBoardWinners::FetchWinners = [](PVL_LeaderBoardWinners::WinnersCallback callback) {
        if (PVL_HomePanel* page = Page()) page->FetchTopWinners(std::move(callback));
    };
}

void HomeScreenOfTabs::RefreshAdButton() {
    if (PVL_HomePanel* page = Page()) page->UpdateAdButtonInteractable();
}

void HomeScreenOfTabs::ShowCouponsBadge(bool shown) {
    if (PVL_HomePanel* page = Page()) page->ShowCouponsAvailable(shown);
}

// With a page, the reminder goes through it, because it may have an announcement of a ready gift
// waiting that must be stopped; it then asks the gifts panel for the time and claimTime is unused.
// Without one, the reminder is set directly for claimTime.
void HomeScreenOfTabs::RemindOfNextGift(JDateTime claimTime) {
    if (PVL_HomePanel* page = Page()) return page->GiftReadyNotification(false);
    PVL_NotificationManager::RemindOfDailyGift(claimTime);
}

void HomeScreenOfTabs::RefreshProfileStats() {
    const auto tabs = PVL_LevelOneParent::Instance();
    if (tabs && tabs->ProfilePanel) tabs->ProfilePanel->UpdatePlayerStats();
}

void HomeScreenOfTabs::ShowNotifications() {
    if (const auto notifications = PVL_NotificationsTab::Instance()) notifications->Show();
}

void HomeScreenOfTabs::HideNotifications() {
    if (const auto notifications = PVL_NotificationsTab::Instance()) notifications->Hide();
}

void HomeScreenOfTabs::ShowSettings() {
    if (const auto popups = PVL_LevelTwoParent::Instance(); popups && popups->SettingsPanel)
        popups->SettingsPanel->Show();
}

}  // namespace Pelvar
