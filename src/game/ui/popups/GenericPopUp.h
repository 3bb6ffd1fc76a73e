#pragma once

#include <string>
#include <vector>

#include "game/ui/popups/IconTextMessagePopUp.h"
#include "game/ui/popups/MultiLinePopUp.h"
#include "game/ui/popups/SelectImagePopUp.h"
#include "game/ui/popups/SingleLinePopUp.h"
#include "game/ui/popups/TextMessagePopUp.h"
#include "game/ui/rewards/GenericRewardBox.h"
#include "game/ui/rewards/PVL_ItemPrefab.h"

/// The way to everything on the popup canvas.
///
///     GenericPopUp::SimpleMessagePopUp()
///         .SetTitle(Translation::Get("Leave-Room-Title"))
///         .SetMessage(Translation::GetRaw("Leave-Room-Message"))
///         .SetType(ButtonType::TwoButtons)
///         .OnSubmit(Translation::Get("Yes"), Guard([this] { Leave(); }))
///         .OnCancel(Translation::Get("No"))
///         .Show();
namespace Pelvar::GenericPopUp {

// Each gives a new builder.
Pelvar::TextMessagePopUp SimpleMessagePopUp();
Pelvar::IconTextMessagePopUp IconTextMessagePopUp();
Pelvar::SingleLinePopUp SingleLinePopUp();
Pelvar::MultiLinePopUp MultiLinePopUp();
Pelvar::SelectImagePopUp SelectImagePopUp();

/// Shows the commonest popup: a title, a message and a "Close" button, all by their text keys.
void ShowMessage(std::string_view titleKey, std::string_view messageKey, Action onClose = {});

/// Unwraps coins or VIP days from a gift box. `reason` is ready for display.
void ShowReward(GenericRewardBox::GenericRewardType rewardType, int amount, const std::string& reason);
void ShowReward(GenericRewardBox::GenericRewardType rewardType, JDateTime itemEndDate, const Stats& itemStats,
                const std::string& reason);

// A show of a panel that is up and a hide of one that is not do nothing.

void ShowGenericReward(const std::string& title, const std::vector<PVL_ItemPrefab::Reward>& rewards);
void HideGenericReward();

/// A spinner over the present screen. For scene changes there is `OverScenesElement`.
void ShowLoading(float backgroundAlpha = 0.85f);
void HideLoading();

/// The buttons only run the callbacks; the caller hides the panel.
void ShowConflictedSessions(Action signoutCallback, Action useHereCallback);
void HideConflictSessions();

/// How many things are using the popup canvas, which is enabled while there are any.
int CanDisableCanvasBlocker();
void SetCanDisableCanvasBlocker(int users);

}  // namespace Pelvar::GenericPopUp
