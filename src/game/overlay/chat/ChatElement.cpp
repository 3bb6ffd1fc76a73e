/*
 * Fills a chat bubble from the seat panel of the player who wrote it, and runs the bubble's mute
 * menu. SetMessage stores the seat, and later taps act on that stored seat, so a reused row
 * follows its latest message. The muted flag lives in the seat panel, and the menu reads it from
 * there whenever it opens.
 */
#include "game/overlay/chat/ChatElement.h"

#include "engine/tween/Tweens.h"
#include "game/match/driver/GameManager.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

PVL_PlayerInfoUI& PanelOf(int seat) {
    return *GameManager::Instance()->PlayerInfoUi.at(seat);
}

}  // namespace

REGISTER_COMPONENT(ChatElement);

void ChatElement::Awake() {
    if (ProfileButton) {
        ProfileButton->OnClick.Add(*this, [this] {
            // The row is pooled, so the sender is looked up at the tap.
            const Ref<GameManager> match = GameManager::Instance();
            if (match && match->IsSeat(SenderIndex)) PanelOf(SenderIndex).ShowMiniProfile();
        });
    }
    // The mute button stands for the whole menu: without it, none of the three handlers below is
    // attached.
    if (!MuteButton) return;
    MenuButton->OnClick.Add(*this, [this] { ShowMute(); });
    MuteButton->OnClick.Add(*this, [this] { MutePlayer(); });
    _muteBackdrop->OnClick.Add(*this, [this] { HideMute(); });
}

void ChatElement::SetMessage(int seat, const std::string& message, Color bubbleColor, bool shine,
                             Color fontColor) {
    SenderIndex = seat;
    TextHolder->SetUnshapedText(message);
    // A reused row may still have its menu open from the message before.
    if (MuteButton) MuteButtonHolder->SetActive(false);

    const PVL_PlayerInfoUI& sender = PanelOf(seat);
    if (const auto picture = sender.PlayerProfilePicture->ActivePictureDetails)
        PlayerPicture->SetPlayerPicture(picture);
    if (seat != GameManager::Instance()->MyIndex()) PlayerName->CopyTextFrom(*sender.PlayerName);
    PlayerName->SetColor(fontColor);
    Border->SetColor(bubbleColor);
    _shine->SetEnabled(shine);
}

void ChatElement::ShowMute() {
    MuteButtonHolder->SetActive(true);
    ShowMuteState();
    FadeMuteMenu(0, 1);
}

void ChatElement::HideMute() {
    FadeMuteMenu(1, 0).OnComplete(*this, [this] { MuteButtonHolder->SetActive(false); });
}

void ChatElement::MutePlayer() {
    PanelOf(SenderIndex).SetIsMuted(!PanelOf(SenderIndex).IsMuted());
    ShowMuteState();
    HideMute();
}

void ChatElement::ShowMuteState() const {
    const bool muted = PanelOf(SenderIndex).IsMuted();
    // Text and icon name what a tap will do, not the present state: a muted player gets
    // "UnMute-Player" and the raised volume.
    MuteText->SetKey(muted ? "UnMute-Player" : "Mute-Player");
    MuteChatIcon->SetIcon(muted ? "volume_up" : "volume_off");
}

Tween ChatElement::FadeMuteMenu(float from, float to) const {
    Tweens::Kill(*this);
    const auto pose = [this](float shown) {
        MuteButtonHolder->SetAlpha(shown);
        MuteButton->GetNode().Parent()->SetLocalScale(Lerp(1.0f, 0.8f, shown));
    };
    // The first pose is applied at once, so the menu does not appear with the alpha left by an
    // earlier fade.
    pose(from);
    return Tweens::Value(*this, from, to, 0.25f, pose).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace Pelvar
