/*
 * Runs the panel of free coins, with one offer for a rewarded video and one for sharing the game.
 * Show decides which offers appear, and each button turns itself off when tapped, to be turned on
 * again by a later check of what the player may still earn. Sharing fetches the message, closes
 * the panel and claims the reward a moment later, so the claim's reply usually meets a closed
 * panel.
 */
#include "game/store/extras/PVL_ExtraRewards.h"

#include "game/account/PelvarPlayer.h"
#include "game/account/sharing/Invitations.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/store/ads/AdReward.h"
#include "game/store/ads/MediationAdvertismentsBase.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/HomeScreen.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {
namespace {

// Asks the player's stats afresh on each call, so the answer follows the shares already counted.
bool CanShare() {
    return PelvarPlayer::LocalStats().CanGetMoreShareRewards();
}

}  // namespace

REGISTER_COMPONENT(PVL_ExtraRewards);

void PVL_ExtraRewards::Awake() {
    WatchAdValue->SetText(Extensions::ToKFormat(AdReward::MostCoins()));
    ShareGameValue->SetText(Extensions::ToKFormat(AdReward::MostCoins(ShareRewardId)));
    WatchAdOption->OnClick.Replace(*this, [this] { WatchAd(); });
    ShareGameButton->OnClick.Replace(*this, [this] { ShareGame(); });
    SetBackButton();
}

void PVL_ExtraRewards::OnEnable() {
    // The event is static and outlives this panel, so OnDisable has to take the listener off
    // again. While the panel is enabled, a newly loaded video can turn the button back on.
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Replace(*this,
                                                                 [this] { UpdateAdButtonInteractable(); });
}

void PVL_ExtraRewards::OnDisable() {
    MediationAdvertismentsBase::RewardedAdLoadedCallback.Remove(*this);
}

void PVL_ExtraRewards::Show() {
    const bool canWatch = AdReward::CanWatch();
    WatchAdOption->GetNode().SetActive(canWatch);
    ShareGameButton->GetNode().SetActive(CanShare());
    // The notice appears only when neither offer is left; with one left, that offer stands alone.
    _nothingLeft->SetActive(!canWatch && !CanShare());
    UpdateAdButtonInteractable();
    UpdateGameShareInteractable();
    ShowWithBack(Guard([this] { Close(); }));
}

void PVL_ExtraRewards::Close() {
    // Closed by sharing too, which leaves no way back behind.
    BackManager::ConsumeBackOf(*this);
    Hide();
}

void PVL_ExtraRewards::UpdateAdButtonInteractable() {
    WatchAdOption->SetInteractable(AdReward::CanWatch());
}

void PVL_ExtraRewards::UpdateGameShareInteractable() {
    ShareGameButton->SetInteractable(CanShare());
}

void PVL_ExtraRewards::WatchAd() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
    // Off before the video starts, so a second tap cannot ask for another. The next loaded video
    // or the next Show checks it again.
    WatchAdOption->SetInteractable(false);
    AdReward::Watch();
}

void PVL_ExtraRewards::ShareGame() {
    // One tap is one share, however long the link takes.
    ShareGameButton->SetInteractable(false);
    Invitations::ShareGameFor(Guard([this](const std::string& message) {
        _message = message;
        // The share sheet's outcome is not awaited.
        Invoke(0.2f, [this] { InvokeReward(); });
        // The panel closes without waiting for the claim, which is due 0.2 s after the message
        // arrives.
        Close();
    }));
}

void PVL_ExtraRewards::InvokeReward() {
    PelvarCloudMethods::ClaimReward(
        ShareRewardId, "", Guard([this](int coins) {
            GenericPopUp::HideLoading();
            // The share just claimed may have been the last, so the button is checked again
            // instead of simply turned on. After a failed claim it stays off until the next Show.
            UpdateGameShareInteractable();
            HomeScreen::Get().RefreshAdButton();
            AdReward::ShowOutcome("ShareGame-Success-Title", AdReward::CoinsMessage(coins));
        }),
        Guard([](int) {
            GenericPopUp::HideLoading();
            GenericPopUp::ShowMessage("General-Error-Occurred-Title", "General-Error-Occurred-Message");
        }));
}

}  // namespace Pelvar
