#include "game/modes/challenge/ChallengeCountdown.h"

#include "engine/tween/Tweens.h"
#include "game/account/PelvarPlayer.h"
#include "game/online/invites/GameInvites.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {

REGISTER_COMPONENT(ChallengeCountdown);

void ChallengeCountdown::Begin(const PlayerMiniProfile& friendProfile, Action onTimeUp) {
    Stop();
    // A name is shown as the player typed it, never read as markup.
    FriendName->SetUnshapedText(friendProfile.DisplayName);
    FriendPicture->SetPlayerPicture(friendProfile.AvatarUrl, friendProfile.UserId,
                                    friendProfile.PlayerStats.IsVIP());
    MyPicture->SetPlayerPicture(PelvarPlayer::LocalMiniProfile().AvatarUrl, PelvarPlayer::UserId(),
                                PelvarPlayer::LocalStats().IsVIP());
    Timer->SetFillAmount(1);
    _ring = Tweens::Value(*Timer, 1, 0, GameInvites::BasicInviteTimeout,
                          [timer = Ref<Image>(*Timer)](float fill) { timer->SetFillAmount(fill); })
                .SetEase(Ease::Linear)
                .UseRealTime();
    _count = StartStep(_Count(std::move(onTimeUp)));
}

void ChallengeCountdown::Stop() {
    _count.Stop();
    _ring.Kill();
}

// Whole seconds, from nought to the time-out itself: a second more than the friend has.
Step ChallengeCountdown::_Count(Action onTimeUp) {
    for (int second = 0; second <= GameInvites::BasicInviteTimeout; ++second) co_await RealSeconds(1);
    Call(onTimeUp);
}

}  // namespace Pelvar
