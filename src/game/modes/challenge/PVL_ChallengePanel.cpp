#include "game/modes/challenge/PVL_ChallengePanel.h"

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/foundation/GameStatics.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/MatchInHand.h"
#include "game/modes/challenge/PVL_SelectTierPopup.h"
#include "game/modes/tables/PVL_BetOption.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/invites/GameInvites.h"
#include "game/online/waiting/PVL_WaitingForPlayersPanel.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/navigation/PVL_NavBar.h"
#include "game/ui/popups/GenericPopUp.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

const HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[PVL_ChallengePanel]:"};

void BlockTabs(bool blocked) {
    const auto bar = PVL_NavBar::Instance();
    if (bar && bar->RaycastBlocker) bar->RaycastBlocker->SetActive(blocked);
}

}  // namespace

REGISTER_COMPONENT(PVL_ChallengePanel);

void PVL_ChallengePanel::SendInvite(const PlayerMiniProfile& playerProfile) {
    GenericPopUp::ShowLoading(0.85f);
    MatchInHand& state = *MatchInHand::Instance();
    if (GameStatics::Data().Tiers.empty() || !state.SelectedTier) return Failed();
    const PVL_Tier tier = *state.SelectedTier;
    // A challenge is always played at the ordinary tables.
    state.GameMode = MatchInHand::OnlineGameMode::Normal;
    Table->ShowTier(tier);
    const bool isFree = playerProfile.Coins < tier.Price || PelvarPlayer::LocalStats().Coins < tier.Price;
    const PlayerMiniProfile friendProfile = playerProfile;
    GameInvites::SendBasicInvite(friendProfile.UserId, tier.Id, isFree, PhotonManager::Instance()->GameType,
                                 Guard([this, friendProfile] {
                                     PVL_LevelThreePanel::Show();
                                     GenericPopUp::HideLoading();
                                     Subscribe();
                                     MatchInHand::Instance()->InvitedFriendInfo = PlayerBasicInfo(
                                         friendProfile.UserId, friendProfile.DisplayName,
                                         friendProfile.AvatarUrl, friendProfile.PlayerStats.VIPUntil, -1);
                                     _countdownStep.Stop();
                                     _countdownStep = StartStep(_Countdown(friendProfile));
                                 }),
                                 // Also when the friend has not answered in time.
                                 Guard([this] { Failed(); }));
}

void PVL_ChallengePanel::Failed() {
    GenericPopUp::HideLoading();
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("Invitation-Sent-Failure"));
    MatchInHand::Instance()->ResetValues();
}

Step PVL_ChallengePanel::_Countdown(PlayerMiniProfile friendProfile) {
    FriendName->SetUnshapedText(friendProfile.DisplayName);
    FriendPicture->SetPlayerPicture(friendProfile.AvatarUrl, friendProfile.UserId,
                                    friendProfile.PlayerStats.IsVIP());
    MyPicture->SetPlayerPicture(PelvarPlayer::LocalMiniProfile().AvatarUrl, PelvarPlayer::UserId(),
                                PelvarPlayer::LocalStats().IsVIP());
    _backLock.Take(TypeName());
    BlockTabs(true);
    _timer.Kill();
    Timer->SetFillAmount(1);
    _timer = Tweens::Value(*Timer, 1, 0, GameInvites::BasicInviteTimeout,
                           [timer = Ref<Image>(*Timer)](float fill) { timer->SetFillAmount(fill); })
                 .SetEase(Ease::Linear)
                 .UseRealTime();
    for (int second = 0; second <= GameInvites::BasicInviteTimeout; ++second) co_await RealSeconds(1);
    Unsubscribe();
    Hide();
}

void PVL_ChallengePanel::Hide() {
    _timer.Kill();
    GenericPopUp::ShowLoading(0.85f);
    PVL_FriendsPanel::RefreshFriendListOnline([] { GenericPopUp::HideLoading(); });
    PVL_LevelThreePanel::Hide(Guard([this] {
        BlockTabs(false);
        _backLock.Release();
    }));
}

void PVL_ChallengePanel::Subscribe() {
    GameInvites::CompetitiveInviteAccepted.Replace(*this, [this](const GameInvitation& invitation) {
        OnGameInvitesOnCompetitiveInviteAccepted(invitation);
    });
    GameInvites::CompetitiveInviteRejected.Replace(
        *this, [this](InvitationFailCause cause) { OnGameInvitesOnCompetitiveInviteRejected(cause); });
}

void PVL_ChallengePanel::Unsubscribe() {
    GameInvites::CompetitiveInviteAccepted.Remove(*this);
    GameInvites::CompetitiveInviteRejected.Remove(*this);
}

void PVL_ChallengePanel::OnGameInvitesOnCompetitiveInviteAccepted(const GameInvitation& invitation) {
    _countdownStep.Stop();
    Hide();
    Unsubscribe();
    // The waiting panel lies beneath the screens that led here.
    PVL_LevelThreeParent& popups = *PVL_LevelThreeParent::Instance();
    popups.SelectTierPopup->Close();
    if (PVL_MiniProfile* card = PVL_MiniProfile::Current(); card && popups.MiniProfile->IsShowing())
        card->Hide();
    PhotonManager& hub = *PhotonManager::Instance();
    hub.GameState = GameplayState::Online;
    hub.OnlineFriendType = invitation.IsFree ? OnlineFriendType::Free : OnlineFriendType::OverBet;
    hub.GameType = invitation.GameType;
    const MatchInHand& state = *MatchInHand::Instance();
    if (!state.SelectedTier) return DebugLogger.LogError("An accepted challenge has no table.");
    // The hub opens the four-seat panel itself.
    if (hub.GameType == GamePlayType::Default) popups.WaitingForPlayersPanel->ShowInvite(*state.SelectedTier);
    hub.ConnectToPhoton();
}

void PVL_ChallengePanel::OnGameInvitesOnCompetitiveInviteRejected(InvitationFailCause) {
    _countdownStep.Stop();
    Hide();
    MatchInHand::Instance()->ResetValues();
    Unsubscribe();
}

}  // namespace Pelvar
