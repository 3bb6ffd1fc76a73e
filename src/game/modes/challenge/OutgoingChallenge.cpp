/*
 * Carries a friend challenge from the invitation to the start of the match. Its state lives in the
 * MatchInHand and PhotonManager singletons, since there is no object of its own to hold it. Send
 * records the friend once the invitation is out and then runs the caller's callback, which is the
 * place to call Listen. An accepted invitation goes on to StartMatch, which needs MatchInHand's
 * SelectedTier to be set by then. Forget undoes the friend part of that state.
 */
#include "game/modes/challenge/OutgoingChallenge.h"

#include "game/foundation/GameStatics.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchInHand.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/invites/GameInvites.h"
#include "game/online/waiting/PVL_WaitingForPlayersPanel.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar::OutgoingChallenge {
namespace {

const HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[OutgoingChallenge]:"};

}  // namespace

void Send(const PlayerMiniProfile& friendProfile, const PVL_Tier& tier, bool isFree, VoidCallback onSent,
          VoidCallback onFailed) {
    // Each of the three outcomes below takes this overlay down before it runs a callback of the
    // caller.
    GenericPopUp::ShowLoading(0.85f);
    // A challenge is always played at the ordinary tables.
    MatchInHand::Instance()->GameMode = MatchInHand::OnlineGameMode::Normal;
    GameInvites::SendBasicInvite(
        friendProfile.UserId, tier.Id, isFree, PhotonManager::Instance()->GameType,
        [friendProfile, onSent] {
            GenericPopUp::HideLoading();
            // Recorded before onSent runs, so that the callback can already read the invited
            // friend.
            MatchInHand::Instance()->InvitedFriendInfo =
                PlayerBasicInfo(friendProfile.UserId, friendProfile.DisplayName, friendProfile.AvatarUrl,
                                friendProfile.PlayerStats.VIPUntil, -1);
            Call(onSent);
        },
        [onFailed] { Fail(onFailed); },
        // Sent, but the friend let it run out: not to be told as a challenge that never went.
        [onFailed] {
            GenericPopUp::HideLoading();
            FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                                     Translation::Get("Invitation-Not-Answered"));
            Call(onFailed);
        });
}

// Expects the loading overlay to be up already, so a caller that fails before Send has to show it
// first.
void Fail(const VoidCallback& onFailed) {
    GenericPopUp::HideLoading();
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("Invitation-Sent-Failure"));
    Call(onFailed);
}

void Listen(const Object& owner, std::function<void(const GameInvitation&)> onAccepted,
            std::function<void(InvitationFailCause)> onRejected) {
    // Both handlers are filed under the owner, the same key by which StopListening removes them.
    GameInvites::CompetitiveInviteAccepted.Replace(owner, std::move(onAccepted));
    GameInvites::CompetitiveInviteRejected.Replace(owner, std::move(onRejected));
}

void StopListening(const Object& owner) {
    GameInvites::CompetitiveInviteAccepted.Remove(owner);
    GameInvites::CompetitiveInviteRejected.Remove(owner);
}

void StartMatch(const GameInvitation& invitation) {
    PhotonManager& hub = *PhotonManager::Instance();
    hub.GameState = GameplayState::Online;
    hub.OnlineFriendType = invitation.IsFree ? OnlineFriendType::Free : OnlineFriendType::OverBet;
    // The game type comes from the accepted invitation, as the hub's own may have changed since
    // the sending. It must be set before the test for the panel below and before connecting.
    hub.GameType = invitation.GameType;
    const MatchInHand& state = *MatchInHand::Instance();
    // Without a table neither the waiting panel opens nor the hub connects.
    if (!state.SelectedTier) return DebugLogger.LogError("An accepted challenge has no table.");
    // The hub opens the four-seat panel itself.
    if (hub.GameType == GamePlayType::Default)
        PVL_LevelThreeParent::Instance()->WaitingForPlayersPanel->ShowInvite(*state.SelectedTier);
    hub.ConnectToPhoton();
}

void Forget() {
    // The hub may be absent here; then just the invited friend is cleared.
    if (const auto hub = PhotonManager::Instance()) hub->OnlineFriendType = OnlineFriendType::NotActive;
    MatchInHand::Instance()->InvitedFriendInfo.reset();
}

}  // namespace Pelvar::OutgoingChallenge
