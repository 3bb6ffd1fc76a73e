/*
 * Leads a received invitation from its arrival to the popup, and from the player's answer to a
 * connection or a refusal. InviteReceived filters the invitation and starts _Show, which filters
 * again after a delay, looks up the table and hands the popup one callback for accepting and one
 * for declining. A Basic invitation then goes through GameInvites::Accept and connects through
 * PhotonManager, while a VIP one leads into the VIP lobby. GameInvites::AcceptedInvite and
 * MatchInHand's InvitedFriendInfo are the shared marks: while either is set, further invitations
 * are dropped without an answer.
 */
#include "game/online/invites/GameInvitesHandler.h"

#include <algorithm>

#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/challenge/PVL_GameInvitePanel.h"
#include "game/modes/vip/PVL_VIPLobby.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/invites/GameInvites.h"
#include "game/online/vip/VIPPhotonManager.h"
#include "game/online/waiting/PVL_WaitingForPlayersPanel.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/layers/PVL_LevelTwoParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

const HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[GameInvitesHandler]:"};

PVL_GameInvitePanel* Popup() {
    const auto layer = PVL_LevelThreeParent::Instance();
    return layer ? layer->GameInvitePanel.Get() : nullptr;
}

void HidePopup() {
    if (PVL_GameInvitePanel* popup = Popup()) popup->Hide();
}

std::optional<PVL_Tier> FindTier(const std::vector<PVL_Tier>& tiers, const std::string& id) {
    const auto found = std::ranges::find(tiers, id, &PVL_Tier::Id);
    if (found == tiers.end()) return std::nullopt;
    return *found;
}

// Either mark is enough, because the VIP path sets only AcceptedInvite while the competitive path
// sets both.
bool OnTheWay() {
    return GameInvites::AcceptedInvite || MatchInHand::Instance()->InvitedFriendInfo;
}

}  // namespace

REGISTER_COMPONENT(GameInvitesHandler);

void GameInvitesHandler::OnEnable() {
    GameInvites::OnInvitationReceived.Add(*this,
                                          [this](const GameInvitation& invite) { InviteReceived(invite); });
}

void GameInvitesHandler::OnDisable() {
    GameInvites::OnInvitationReceived.Remove(*this);
    // The room listener is bound to the life of _roomListener and not to this component, so the
    // Remove above does not reach it.
    StopWaitingForRoom();
}

bool GameInvitesHandler::Ignores(const GameInvitation& invitation) {
    // Asked on arrival and again after the delay in _Show, since the player may have accepted
    // something else in between.
    return PelvarPlayer::LocalPlayer().IsBlocked(invitation.SenderId) ||
           invitation.Status != InvitationStatus::Pending || OnTheWay();
}

bool GameInvitesHandler::RefusesForAnother(const GameInvitation& invitation) {
    const PVL_GameInvitePanel* popup = Popup();
    // A newer invitation from the sender already on show is not refused; it goes on to _Show and
    // calls Show on the popup again.
    if (!popup || !popup->IsShowing() || popup->SenderId == invitation.SenderId) return false;
    StartStep(_RefuseSoon(invitation));
    return true;
}

void GameInvitesHandler::InviteReceived(const GameInvitation& invitation) {
    // The order matters, because RefusesForAnother starts a refusal as a side effect. A blocked
    // sender must be stopped by Ignores first, or he would get an answer whenever a popup is open.
    if (Ignores(invitation) || RefusesForAnother(invitation)) return;
    StartStep(_Show(invitation));
}

// Takes the invitation by value, since the caller's reference may be gone when the wait ends.
Step GameInvitesHandler::_RefuseSoon(GameInvitation invitation) {
    co_await RealSeconds(1);
    GameInvites::Reject(invitation, {});
}

Step GameInvitesHandler::_Show(GameInvitation invitation) {
    co_await Seconds(1.5);
    // Two senders can both pass the first check while no popup is up yet. If A arrives at 0 s and
    // B at 1 s, A is shown at 1.5 s, and B's second check at 2.5 s finds A's popup, if it is still
    // open, and refuses B.
    if (Ignores(invitation) || RefusesForAnother(invitation)) co_return;
    const bool vip = invitation.InvitationType == InvitationType::VIP;
    if (!vip && invitation.InvitationType != InvitationType::Basic) co_return;
    const GameData& data = GameStatics::Data();
    const std::optional<PVL_Tier> tier = FindTier(vip ? data.VIPTiers : data.Tiers, invitation.TierId);
    // Nothing can be shown, or played, for a table that this game does not know.
    if (!tier) {
        DebugLogger.LogError("An invitation names no known table: " + invitation.TierId);
        co_return;
    }
    // A VIP room is played for nothing by those invited to it.
    if (vip || PelvarPlayer::LocalStats().Coins < tier->Price) invitation.IsFree = true;
    PVL_GameInvitePanel* popup = Popup();
    if (!popup) co_return;
    // Both callbacks hold their own copies of the invitation and the tier, because this step's
    // locals are gone by the time the player answers.
    popup->Show(invitation, *tier, Guard([this, invitation, tier = *tier] {
                    if (invitation.InvitationType == InvitationType::VIP) return AcceptVip(invitation, tier);
                    AcceptCompetitive(invitation, tier);
                }),
                // Also when the countdown runs out: the sender learns the refusal at once.
                Guard([this, invitation] { Decline(invitation); }));
}

void GameInvitesHandler::AcceptCompetitive(GameInvitation invitation, PVL_Tier tier) {
    PVL_GameInvitePanel* popup = Popup();
    // Asked once more, as the popup may have stood open for a while since _Show made the same
    // check.
    if (OnTheWay() || !popup) return HidePopup();
    // Keeps a second tap from sending a second acceptance. Only the failure callback below turns
    // the button on again.
    popup->Accept().SetInteractable(false);
    GenericPopUp::ShowLoading(0.85f);
    // Assigning a new owner destroys the previous one, so at most one room listener is held at a
    // time.
    _roomListener = std::make_unique<Object>();
    GameInvites::ReadyToJoinGame.Add(_roomListener->Life(),
                                     [this](const std::string& roomName) { OnReadyToJoinGame(roomName); });
    GameInvites::Accept(
        invitation, Guard([invitation, tier] {
            GenericPopUp::HideLoading();
            MatchInHand& state = *MatchInHand::Instance();
            // The reset has to precede the assignments below, which fill in the match that is
            // about to start.
            state.ResetValues();
            GameInvites::AcceptedInvite = invitation;
            state.InvitedFriendInfo = PlayerBasicInfo(invitation.SenderId, invitation.SenderName,
                                                      invitation.AvatarUrl, invitation.VIPUntil, -1);
            state.SelectedTier = tier;
            HidePopup();
            PhotonManager& hub = *PhotonManager::Instance();
            hub.GameState = GameplayState::Online;
            // IsFree may come from _Show and not from the sender. With a price of 500 and 499
            // coins it was forced to true; with 500 coins a Basic invitation keeps the sender's
            // value.
            hub.OnlineFriendType = invitation.IsFree ? OnlineFriendType::Free : OnlineFriendType::OverBet;
            hub.GameType = invitation.GameType;
            // The hub opens the four-seat panel itself.
            if (hub.GameType == GamePlayType::Default)
                PVL_LevelThreeParent::Instance()->WaitingForPlayersPanel->ShowInvite(tier);
            // The hub's fields are set before this call. OnReadyToJoinGame calls it a second time,
            // once the inviter's room name is in AcceptedInvite.
            hub.ConnectToPhoton();
        }),
        Guard([this] {
            // Without this, a later acceptance's room name would find a stale listener.
            StopWaitingForRoom();
            GenericPopUp::HideLoading();
            FeedbackManager::ShowGeneralError();
            // The popup is looked up again because it may have gone while the request was under
            // way.
            if (PVL_GameInvitePanel* shown = Popup()) shown->Accept().SetInteractable(true);
        }));
}

void GameInvitesHandler::AcceptVip(GameInvitation invitation, PVL_Tier tier) {
    if (OnTheWay()) return HidePopup();
    StartStep(_AcceptVip(std::move(invitation), std::move(tier)));
}

Step GameInvitesHandler::_AcceptVip(GameInvitation invitation, PVL_Tier tier) {
    GenericPopUp::ShowLoading(0.85f);
    HidePopup();
    co_await Seconds(0.3f);
    // The room view would be closed by the back action of a popup still on its way out.
    if (PVL_LevelThreeParent::CoversScreen()) co_await Seconds(0.3f);
    if (!PelvarPlayer::LocalStats().IsVIP()) {
        // The VIP popup waits for the refusal to finish, so that it does not open beneath the
        // loading display.
        GameInvites::Reject(invitation, [] {
            GenericPopUp::HideLoading();
            PVL_LevelThreeParent::Instance()->VIPPopup->Show();
        });
        co_return;
    }
    const auto vip = VIPPhotonManager::Instance();
    const auto layer = PVL_LevelTwoParent::Instance();
    // This check comes before any shared state is written, so returning here leaves no invitation
    // marked as accepted.
    if (!vip || !layer || !layer->VIPLobby) {
        GenericPopUp::HideLoading();
        co_return;
    }
    MatchInHand& state = *MatchInHand::Instance();
    state.ResetValues();
    GameInvites::AcceptedInvite = invitation;
    state.GameMode = MatchInHand::OnlineGameMode::VIP;
    state.SelectedTier = tier;
    PhotonManager& hub = *PhotonManager::Instance();
    hub.OnlineFriendType = OnlineFriendType::Free;
    hub.GameType = invitation.GameType;
    // The VIP room handler joins this room once in its lobby; the invitation is its holder's way in.
    vip->AcceptedRoom = invitation.RoomName;
    vip->AcceptedGrant = invitation.Grant;
    // Comes last, so that the lobby opens with the room, the grant and the hub's settings already
    // in place.
    layer->VIPLobby->ShowForRoom();
}

void GameInvitesHandler::OnReadyToJoinGame(const std::string& roomName) {
    // Makes the listener one-shot: a further room name does not start another connection.
    StopWaitingForRoom();
    if (!GameInvites::AcceptedInvite) return;
    GameInvites::AcceptedInvite->RoomName = roomName;
    PhotonManager::Instance()->ConnectToPhoton();
}

void GameInvitesHandler::StopWaitingForRoom() {
    _roomListener.reset();
}

void GameInvitesHandler::Decline(const GameInvitation& invitation) {
    GenericPopUp::ShowLoading(0.85f);
    // The callback uses nothing of this component, so unlike the others it needs no Guard. The
    // popup stays up behind the loading display until the refusal is through.
    GameInvites::Reject(invitation, [] {
        GenericPopUp::HideLoading();
        HidePopup();
    });
}

}  // namespace Pelvar
