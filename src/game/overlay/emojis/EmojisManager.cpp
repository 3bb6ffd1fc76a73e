/*
 * Slides a grid of emojis in and out, sends the chosen one through the match's network view and
 * plays it on the sender's seat panel. A request for a seat's sending options sets SenderIndex and
 * opens the picker, or closes it if it is already open. An emoji travels as its place in the grid,
 * and ShowEmojiViaRPC checks that number and the seat before it touches a panel. Start registers
 * that handler under the same name that ShowEmoji calls.
 */
#include "game/overlay/emojis/EmojisManager.h"

#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "game/match/driver/GameManager.h"
#include "game/match/driver/MatchEvents.h"
#include "game/match/seats/PVL_PlayerInfoUI.h"
#include "game/match/turns/TurnsSystem.h"
#include "game/online/hub/PhotonManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "hosted/rooms/NetworkView.h"

namespace Pelvar {
namespace {

constexpr float PickerSeconds = 0.3f;
constexpr float FadeSeconds = 0.2f;

// The hidden end lies beyond the shown one on the same side: FromTop drops from 1048 to -39,
// FromBottom rises from -1169 to -403.
struct PickerPath {
    float ShownY;
    float HiddenY;
};
constexpr PickerPath FromTop{-39, 1048};
constexpr PickerPath FromBottom{-403, -1169};

// The face pops up, then nods, sways or throbs for two seconds.
Sequence Animate(Node& face, int emoji) {
    // The label is reused from one emoji to the next, so its pose is put back before it pops up
    // from zero.
    face.SetLocalScale(0);
    face.SetLocalRotation(0);
    face.SetAnchoredPosition({});
    // The remainder picks the gesture, so emoji 4 (4 % 3 == 1) sways and emoji 5 throbs.
    const Tween gesture = emoji % 3 == 0   ? Tweens::PunchPosition(face, {0, 9}, 2, 5)
                          : emoji % 3 == 1 ? Tweens::PunchRotation(face, 20, 2, 4)
                                           : Tweens::PunchScale(face, {0.22f, 0.22f}, 2, 4, 0.3f);
    Sequence timeline(face);
    timeline.Append(Tweens::Scale(face, 1, 0.25f).SetEase(Ease::OutBack));
    return timeline.Append(gesture);
}

}  // namespace

REGISTER_COMPONENT(EmojisManager);

void EmojisManager::ConnectToMatch() {
    MatchEvents::Get().SendingOptionsAsked.Replace(World::Current().Service<Object>(), [](int seat) {
        const auto emojis = Instance();
        if (emojis->IsOpen) return emojis->ClosePopUp();
        emojis->SenderIndex = seat;
        emojis->ShowPopUp();
    });
}

void EmojisManager::Start() {
    GameManager::Instance()->View().On("ShowEmojiViaRPC", *this, &EmojisManager::ShowEmojiViaRPC);
    // Each lambda keeps the number from before the increment: 0 for the first button, 1 for the
    // second.
    for (int emoji = 0; const auto& button : Emojis)
        button->OnClick.Add(*this, [this, emoji = emoji++] { ShowEmoji(emoji); });
    PopUpTransform->SetAnchoredPosition({0, FromBottom.HiddenY});
}

void EmojisManager::Update() {
    if (Input::BackReleased()) ClosePopUp();
}

void EmojisManager::ShowPopUp() {
    const auto hub = PhotonManager::Instance();
    const PickerPath path = !hub->IsOnline() && SenderIndex != 0 ? FromTop : FromBottom;
    _hiddenY = path.HiddenY;
    // The side may have changed since the last seat. After seat 0, seat 2 would otherwise start
    // from -1169 and cross the whole screen to -39.
    if (hub->IsLocalGame()) PopUpTransform->SetAnchoredPosition({0, _hiddenY});
    IsOpen = true;
    MovePicker(path.ShownY, 1, AnimationCurves::STANDARD_EASE_IN());
}

void EmojisManager::ClosePopUp() {
    // The exchange makes a second close do nothing, so Update may call this on any back press.
    if (std::exchange(IsOpen, false)) MovePicker(_hiddenY, 0, AnimationCurves::ACCELERATE_EASE());
}

// The last callback reads IsOpen when the move ends, so the node stays active after opening and is
// switched off after closing.
void EmojisManager::MovePicker(float y, float alpha, const Curve& ease) {
    PopUpTransform->SetActive(true);
    _pickerMove.Kill();
    _pickerMove = Sequence(*this)
                      .Join(Tweens::AnchorMoveY(*PopUpTransform, y, PickerSeconds).SetEase(ease))
                      .Join(Tweens::Fade(*_pickerGroup, alpha, PickerSeconds))
                      .AppendCallback([this] { PopUpTransform->SetActive(IsOpen); });
}

void EmojisManager::ShowEmoji(int emoji) {
    ClosePopUp();
    // Nothing is played here; the panel's animation starts only in ShowEmojiViaRPC.
    GameManager::Instance()->View().Call("ShowEmojiViaRPC", hosted::CallTarget::All, emoji, SenderIndex);
}

void EmojisManager::ShowEmojiViaRPC(int emoji, int seat, const hosted::CallInfo& call) {
    const auto match = GameManager::Instance();
    // Both numbers come from the network and index arrays below, so they are checked first; the
    // signed size lets a negative emoji fail too.
    if (!call.Require(emoji >= 0 && emoji < std::ssize(Emojis) && match->IsSeat(seat),
                      "no such emoji or seat"))
        return;
    if (!call.Require(GameManager::SentBySeat(seat, call), "not the sender's seat")) return;

    const Ref<PVL_PlayerInfoUI> panel = match->PlayerInfoUi.at(seat);
    Label* face = panel->EmojiHolder->GetInChildren<Label>(true);
    if (!face) face = &Layout::Instantiate<Label>("overlay/emoji", *panel->EmojiHolder);
    // The text is copied from this device's own grid, so the order of the buttons must be the same
    // on every device.
    face->SetText(Emojis[emoji]->GetNode().GetInChildren<Label>(true)->Text());
    panel->EmojiHolder->SetActive(true);

    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    // The old sequence must stop first, or its callback would hide the holder in the middle of the
    // new emoji.
    _playing.at(seat).Kill();
    // The fades start with the pop. The callback comes after the pop and the gesture, at 0.25 + 2
    // = 2.25 seconds.
    _playing.at(seat) = Animate(face->GetNode(), emoji)
                            .Insert(0, Tweens::Fade(*panel->CanvasGroup, 1, FadeSeconds).SetEase(ease))
                            .Insert(0, Tweens::Fade(*panel->Fade, 1, FadeSeconds).SetEase(ease))
                            .AppendCallback([panel, seat] {
                                panel->EmojiHolder->SetActive(false);
                                // The turn is read now, not when the emoji began, because it may
                                // have passed on meanwhile.
                                if (seat != TurnsSystem::Instance()->CurrentTurnIndex)
                                    Tweens::Fade(*panel->CanvasGroup, 0.5f, FadeSeconds);
                            })
                            .Append(Tweens::Fade(*panel->Fade, 0, FadeSeconds));
}

}  // namespace Pelvar
