/*
 * Opens and closes the drop-down list and keeps its rows, its empty label and the badge in step.
 * Rows arrive through AddRow and leave through RemoveRow or ClearAll, and all three finish by
 * refreshing the empty state. Whether _list is active decides if Show and Hide do anything, and it
 * stays active until the closing slide has ended, so a Show during that slide is ignored. Init
 * connects the buttons and the bar.
 */
#include "game/home/notifications/PVL_NotificationsTab.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/StoredSettings.h"
#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/navigation/PVL_NavBar.h"

namespace Pelvar {
namespace {

constexpr float OpenHeight = 500;
constexpr float SlideSeconds = 0.2f;

}  // namespace

REGISTER_COMPONENT(PVL_NotificationsTab);

void PVL_NotificationsTab::Init() {
    _list->SetActive(false);
    BackgroundButton->OnClick.Replace(*this, [this] { Hide(); });
    ClearAllButton->OnClick.Replace(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        // The rows go once the slide has ended, so they do not vanish while the list is still in
        // view.
        Hide([this] { ClearAll(); });
    });
    PVL_NavBar::Instance()->OnUseBackChanged.Replace(
        *this, [this] { ShowCounter(PVL_NotificationManager::Instance()->NotificationCounter()); });
}

void PVL_NotificationsTab::Show() {
    if (_list->ActiveSelf()) return;
    Blur->SetActive(StoredSettings::EffectsEnabled());
    StaticBlur->SetActive(!StoredSettings::EffectsEnabled());
    PVL_NotificationManager::Instance()->SetNotificationCounter(0);
    ShowWhetherEmpty();
    _list->SetActive(true);
    Resize(0, OpenHeight);
    PVL_NavBar::AllowSwiping(false);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelShow);
    BackManager::RegisterBack(Guard([this] { Hide(); }), this);
}

void PVL_NotificationsTab::Hide(Action callback) {
    if (!_list->ActiveSelf()) return;
    // A row's action may have closed the list before the row asks for it.
    _afterHide.push_back(std::move(callback));
    // The first call adds an entry even for an empty callback, so a size above 1 means the list is
    // already closing. The later callback then waits for the same slide instead of starting a
    // second one.
    if (_afterHide.size() > 1) return;
    // Closed by the back key, a tap or a tab: another screen may have opened above it since.
    BackManager::ConsumeBackOf(*this);

    Resize(OpenHeight, 0).OnComplete(*this, [this] {
        _list->SetActive(false);
        // The field is emptied before the callbacks run and the list is already inactive, so a
        // callback may open the list again and a later Hide starts a fresh close.
        for (const Action& action : std::exchange(_afterHide, {})) Call(action);
    });
    PVL_NavBar::AllowSwiping(true);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelHide);
}

void PVL_NotificationsTab::AddRow(const FeedEntry& entry) {
    auto& row = Layout::Instantiate<PVL_NotificationElement>("home/notification-row", _scroll->Content());
    row.GetNode().SetAsFirstSibling();
    row.SetNotification(entry);
    notificationElements.emplace_back(row);
    ShowWhetherEmpty();
}

void PVL_NotificationsTab::RemoveRow(PVL_NotificationElement& row) {
    std::erase(notificationElements, &row);
    ShowWhetherEmpty();
}

void PVL_NotificationsTab::ShowCounter(int count) {
    NotificationCounter->SetText(std::to_string(count));
    NotificationBadge->SetActive(count > 0 && !PVL_NavBar::Instance()->UseBack());
}

void PVL_NotificationsTab::ClearAll() {
    // The rows are moved out of the field first, so the loop is not disturbed if destroying a row
    // leads to RemoveRow.
    for (const auto& row : std::exchange(notificationElements, {})) row->GetNode().Destroy();
    ShowWhetherEmpty();
}

void PVL_NotificationsTab::ShowWhetherEmpty() {
    noNotificationLabel->SetActive(notificationElements.empty());
    ClearAllButton->SetActive(!notificationElements.empty());
}

Tween PVL_NotificationsTab::Resize(float fromHeight, float toHeight) {
    const float width = Holder->SizeDelta().x;
    // A slide still under way would go on writing the same size against the new one.
    Tweens::Kill(*Holder);
    Holder->SetSizeDelta({width, fromHeight});
    return Tweens::SizeDelta(*Holder, {width, toHeight}, SlideSeconds)
        .SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace Pelvar
