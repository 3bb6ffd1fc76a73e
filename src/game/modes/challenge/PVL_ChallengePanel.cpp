/*
 * Runs the sender's side of a challenge from the chosen table to the friend's answer. SendInvite
 * decides whether the match is free and sends it; Sent opens the panel, starts listening and
 * begins the countdown. Acceptance, refusal and time-out each end in both Hide and StopListening.
 * The back lock and the tap block taken in Sent are given back in Hide.
 */
#include "game/modes/challenge/PVL_ChallengePanel.h"

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/challenge/ChallengeCountdown.h"
#include "game/modes/challenge/OutgoingChallenge.h"
#include "game/modes/challenge/PVL_SelectTierPopup.h"
#include "game/modes/tables/PVL_BetOption.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"

namespace Pelvar {

REGISTER_COMPONENT(PVL_ChallengePanel);

void PVL_ChallengePanel::SendInvite(const PlayerMiniProfile& playerProfile) {
    MatchInHand& state = *MatchInHand::Instance();
    const auto failed = [] { MatchInHand::Instance()->ResetValues(); };
    if (GameStatics::Data().Tiers.empty() || !state.SelectedTier) {
        // Fail hides a loading overlay, so one is shown first even though nothing is sent.
        GenericPopUp::ShowLoading(0.85f);
        return OutgoingChallenge::Fail(failed);
    }
    const PVL_Tier tier = *state.SelectedTier;
    Table->ShowTier(tier);
    // One player short of the price is enough to make it free: at a price of 500, coins of 300 and
    // 2000 give a free match, while 500 and 2000 play for the stake.
    const bool isFree = playerProfile.Coins < tier.Price || PelvarPlayer::LocalStats().Coins < tier.Price;
    OutgoingChallenge::Send(playerProfile, tier, isFree,
                            Guard([this, friendProfile = playerProfile] { Sent(friendProfile); }), failed);
}

void PVL_ChallengePanel::Sent(const PlayerMiniProfile& friendProfile) {
    PVL_LevelThreePanel::Show();
    OutgoingChallenge::Listen(
        *this,
        [this](const GameInvitation& invitation) { OnGameInvitesOnCompetitiveInviteAccepted(invitation); },
        [this](InvitationFailCause cause) { OnGameInvitesOnCompetitiveInviteRejected(cause); });
    _backLock.Take(TypeName());
    PVL_NavBar::BlockTaps(true);
    Countdown->Begin(friendProfile, Guard([this] {
                         // Listening stops first, so an answer that comes after the time-out no
                         // longer reaches this panel.
                         OutgoingChallenge::StopListening(*this);
                         Hide();
                     }));
}

void PVL_ChallengePanel::Hide() {
    Countdown->Stop();
    GenericPopUp::ShowLoading(0.85f);
    PVL_FriendsPanel::RefreshFriendListOnline([] { GenericPopUp::HideLoading(); });
    PVL_LevelThreePanel::Hide(Guard([this] {
        PVL_NavBar::BlockTaps(false);
        _backLock.Release();
    }));
}

// Unlike a refusal, this does not reset MatchInHand: StartMatch still reads the SelectedTier from
// it.
void PVL_ChallengePanel::OnGameInvitesOnCompetitiveInviteAccepted(const GameInvitation& invitation) {
    Hide();
    OutgoingChallenge::StopListening(*this);
    // The waiting panel lies beneath the screens that led here.
    PVL_LevelThreeParent& popups = *PVL_LevelThreeParent::Instance();
    popups.SelectTierPopup->Close();
    if (PVL_MiniProfile* card = PVL_MiniProfile::Current(); card && popups.MiniProfile->IsShowing())
        card->Hide();
    OutgoingChallenge::StartMatch(invitation);
}

// The cause is not looked at, so every refusal or failure closes the panel in the same way.
void PVL_ChallengePanel::OnGameInvitesOnCompetitiveInviteRejected(InvitationFailCause) {
    Hide();
    MatchInHand::Instance()->ResetValues();
    OutgoingChallenge::StopListening(*this);
}

}  // namespace Pelvar
