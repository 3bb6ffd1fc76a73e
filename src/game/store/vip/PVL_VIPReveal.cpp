/*
 * Swaps two copies of the player's picture, one without and one with the VIP frame, by scaling
 * them in opposite directions. `Show` sets the starting state and locks the back key, then
 * `Animate` waits, plays the swap and unlocks.
 */
#include "game/store/vip/PVL_VIPReveal.h"

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_VIPReveal);

void PVL_VIPReveal::Show() {
    if (IsShowing()) return;
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    OldPicture->SetPlayerPicture(profile.AvatarUrl, profile.UserId, false);
    NewPicture->SetPlayerPicture(profile.AvatarUrl, profile.UserId, true);
    OldPicture->GetNode().SetLocalScale(1);
    NewPicture->GetNode().SetLocalScale(0);
    ContinueButton->SetActive(false);
    ContinueButton->OnClick.Replace(*this, [] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        BackManager::Instance().Back();
    });
    ShowWithBack();
    _revealLock.Take("[PVL_VIPReveal]::Show");
    StartStep(Animate());
}

Step PVL_VIPReveal::Animate() {
    co_await Seconds(RevealDelay);
    Reveal();
    co_await Seconds(RevealLength);
    // The continue button itself goes through the back key's path, so the lock has to go before
    // the button appears, 5.5 seconds after the start.
    _revealLock.Release();
    ContinueButton->SetActive(true);
}

void PVL_VIPReveal::Reveal() {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::VipReveal);
    Tweens::Scale(OldPicture->GetNode(), 0, 0.35f);
    Tweens::Scale(NewPicture->GetNode(), 1, 0.5f).SetDelay(0.3f).SetEase(Ease::OutBack);
}

}  // namespace Pelvar
