/*
 * Gives game code free functions for the popup canvas. The builder functions return empty
 * descriptions to be filled and shown, while the panel functions act at once through `View`. The
 * count of canvas users lives here rather than on the canvas, and decides whether the canvas is
 * enabled.
 */
#include "game/ui/popups/GenericPopUp.h"

#include "game/ui/popups/DiskFullNotice.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "game/ui/text/Translation.h"

namespace Pelvar::GenericPopUp {
namespace {

// Can rise before the canvas wakes; `GenericPopUpUi::Awake` then reads it.
int canvasUsers = 0;

// Precondition: the canvas instance exists.
GenericPopUpUi& View() {
    return *GenericPopUpUi::Instance();
}

}  // namespace

Pelvar::TextMessagePopUp SimpleMessagePopUp() {
    return {};
}

Pelvar::IconTextMessagePopUp IconTextMessagePopUp() {
    return {};
}

Pelvar::SingleLinePopUp SingleLinePopUp() {
    return {};
}

Pelvar::MultiLinePopUp MultiLinePopUp() {
    return {};
}

Pelvar::SelectImagePopUp SelectImagePopUp() {
    return {};
}

void ShowMessage(std::string_view titleKey, std::string_view messageKey, Action onClose) {
    // `onClose` still runs, so a caller that waits for it carries on though no new popup appears.
    if (titleKey == "General-Error-Occurred-Title" && DiskFullNotice::IsOpen()) return Call(onClose);
    SimpleMessagePopUp()
        .SetTitle(Translation::Get(titleKey))
        .SetMessage(Translation::GetRaw(messageKey))
        .OnSubmit(Translation::Get("Close"), std::move(onClose))
        .Show();
}

void ShowReward(GenericRewardBox::GenericRewardType rewardType, int amount, const std::string& reason) {
    View().GenericRewardBox->Show(rewardType, amount, reason);
}

void ShowReward(GenericRewardBox::GenericRewardType rewardType, JDateTime itemEndDate, const Stats& itemStats,
                const std::string& reason) {
    View().GenericRewardBox->Show(rewardType, itemEndDate, itemStats, reason);
}

void ShowGenericReward(const std::string& title, const std::vector<PVL_ItemPrefab::Reward>& rewards) {
    View().GenericRewardPanel->Show(title, rewards);
}

void HideGenericReward() {
    View().GenericRewardPanel->Close();
}

void ShowLoading(float backgroundAlpha) {
    // A panel that is already up keeps the alpha it was first given.
    if (!View().LoadingPanel->Open()) return;
    View().LoadingBackground->SetAlpha(backgroundAlpha);
    View().LoadingBlur->SetActive(View().NeedsBlur());
}

void HideLoading() {
    View().LoadingPanel->Close();
}

void ShowConflictedSessions(Action signoutCallback, Action useHereCallback) {
    // While the panel is up, the first pair of callbacks stays in place.
    if (!View().SessionConflictPanel->Open()) return;
    // Replaced rather than added, so the callbacks of an earlier conflict do not run again.
    View().SessionConflictSignoutButton->OnClick.Replace(View(), std::move(signoutCallback));
    View().SessionConflictUseHere->OnClick.Replace(View(), std::move(useHereCallback));
}

void HideConflictSessions() {
    View().SessionConflictPanel->Close();
}

int CanDisableCanvasBlocker() {
    return canvasUsers;
}

void SetCanDisableCanvasBlocker(int users) {
    // Clamped, so a surplus release gives 0 rather than -1, and the next hold still brings the
    // count to 1 and enables the canvas.
    canvasUsers = std::max(users, 0);
    if (GenericPopUpUi::Instance()) View().GenericPopupCanvas->SetEnabled(canvasUsers > 0);
}

}  // namespace Pelvar::GenericPopUp
