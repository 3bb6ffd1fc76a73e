/*
 * Shows an incoming invitation and reports the answer through the two callbacks given to Show. A
 * new Show replaces the button handlers and restarts the countdown, so it also works while the
 * panel is open. The buttons do not close the panel themselves: Hide does, and it also stops the
 * countdown and releases the back lock that Show took.
 */
#include "game/modes/challenge/PVL_GameInvitePanel.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/Extensions.h"
#include "game/modes/tables/PVL_BetOption.h"
#include "game/online/invites/GameInvites.h"
#include "game/social/friends/FriendshipScore.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/text/StringExtension.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_GameInvitePanel);

void PVL_GameInvitePanel::Show(const GameInvitation& invitation, const PVL_Tier& tier,
                               VoidCallback acceptCallback, VoidCallback declineCallback) {
    // Only its buttons and its countdown may close it.
    _backLock.Take(TypeName());
    PVL_LevelThreePanel::Show();
    const bool vip = invitation.InvitationType == InvitationType::VIP;
    // The two groups are opposites, so one of them is shown and the other hidden for each
    // invitation.
    for (const auto& element : NotVIPElements) element->SetActive(!vip);
    for (const auto& element : VIPElements) element->SetActive(vip);
    ShowPrice(invitation, tier);
    BetOption->SetTierInfo(tier);
    SenderId = invitation.SenderId;
    AcceptButton->SetInteractable(true);
    // Names are drawn literally, so a name cannot pass for markup.
    ProfileName->SetUnshapedText(invitation.SenderName);
    InviteMessage->SetKey("Invite-Message");
    PlayerPicture->SetPlayerPicture(invitation.AvatarUrl, invitation.SenderId, invitation.IsVIP());

    AcceptButton->OnClick.Replace(*this, [this, acceptCallback] {
        RaiseFriendshipScore(SenderId);
        // Stopped before the callback, or the countdown could still run out and decline an
        // invitation already accepted.
        StopCountdown();
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        Call(acceptCallback);
    });
    DeclineButton->OnClick.Replace(*this, [declineCallback] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        Call(declineCallback);
    });

    // The earlier countdown has to go before a new one starts, as it would otherwise decline with
    // its own callback while this invitation shows.
    StopCountdown();
    const auto fill = [this](float amount) {
        for (const auto& timer : Timers) timer->SetFillAmount(amount);
    };
    fill(1);
    // The value is the share of time left. With a timeout of 30 it would run for 25, and after 10
    // of those the rings would stand at 0.6.
    _countdown = Tweens::Value(*this, 1, 0, GameInvites::BasicInviteTimeout - 5, fill)
                     .SetEase(Ease::Linear)
                     .UseRealTime()
                     // Run out, the invitation is declined as by its button.
                     .OnComplete(*this, [declineCallback] { Call(declineCallback); });
}

void PVL_GameInvitePanel::ShowPrice(const GameInvitation& invitation, const PVL_Tier& tier) {
    // A free invitation shows a reward of 0 and no price coin, whatever the tier says.
    RewardValue->SetText(invitation.IsFree ? "0" : Extensions::ToKFormat(tier.Reward));
    if (invitation.IsFree) {
        PriceText->SetKey("Invite-Play-Free");
    } else {
        PriceText->SetText(Translation::Format("Invite-Play-Stake", Extensions::ToKFormat(tier.Price)));
    }
    PriceCoinIcon->SetActive(!invitation.IsFree);
}

void PVL_GameInvitePanel::StopCountdown() {
    _countdown.Kill();
}

// The countdown and the back lock are let go even when the panel is not showing; the base panel is
// hidden only when it is.
void PVL_GameInvitePanel::Hide() {
    StopCountdown();
    _backLock.Release();
    if (IsShowing()) PVL_LevelThreePanel::Hide();
}

}  // namespace Pelvar
