/*
 * Lists the friends who are not offline, or a notice when there are none. Show refreshes the
 * friend list first, and the panel opens only in the callback of that refresh.
 */
#include "game/modes/challenge/PVL_OnlineFriendsPopup.h"

#include <algorithm>

#include "game/modes/challenge/FriendRows.h"
#include "game/social/friends/PVL_FriendElement.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/store/referral/PVL_ReferralPopup.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_OnlineFriendsPopup);

void PVL_OnlineFriendsPopup::Awake() {
    SetBackButton();
    ReferButton->OnClick.Replace(*this, [] {
        if (const auto popups = PVL_LevelThreeParent::Instance()) popups->ReferralPopup->Refer();
    });
}

void PVL_OnlineFriendsPopup::Show() {
    if (IsShowing()) return;
    BackManager::RegisterBack(Guard([this] { Hide(); }), this);
    GenericPopUp::ShowLoading(0.85f);
    PVL_FriendsPanel::RefreshFriendListOnline(Guard([this] {
        // Rows are bound before the panel shows, so that it does not open on the friends of the
        // last time.
        Populate();
        GenericPopUp::HideLoading();
        PVL_LevelThreePanel::Show();
    }));
}

void PVL_OnlineFriendsPopup::Populate() {
    std::vector<PVL_FriendElement::Profile> candidates;
    // Empty entries are skipped, and any state other than Offline counts as on line.
    std::ranges::copy_if(
        PVL_FriendsPanel::FriendList, std::back_inserter(candidates),
        [](const auto& profile) { return profile && profile->State != PlayerState::Offline; });
    EmptyState->SetActive(candidates.empty());
    // Called for an empty list too, which is what removes the rows left from an earlier opening.
    FriendRows::Bind(OnlineFriendElements, *ScrollViewParent, candidates);
}

}  // namespace Pelvar
