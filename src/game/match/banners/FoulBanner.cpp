/*
 * Plays the foul announcement as one timeline of 2.1 seconds. Show sets the text and colours,
 * slides in the shadows and opens the border, then starts AnimateText at 0.6 for the caption,
 * sound and haptics. From 1.5 the texts and border fade, and from 1.8 the shadows leave. Rewind
 * then restores the starting state that the next Show relies on, before the caller's action runs.
 */
#include "game/match/banners/FoulBanner.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/motion/TextAnimations.h"
#include "game/ui/text/Translation.h"
#include "hosted/device/Haptics.h"

namespace Pelvar {
namespace {

/// The anchored y of a shadow, on and off the screen.
struct Travel {
    float Shown;
    float Hidden;
};

// One comes up from below, -332 to 142, and the other down from above, 517 to 254.
constexpr Travel RisingShadow{142, -332};
constexpr Travel FallingShadow{254, 517};

constexpr float CaptionPunch = 97;
/// Between the caption and its plate's edge, at the punch's furthest.
constexpr float PlateMargin = 12;

}  // namespace

REGISTER_COMPONENT(FoulBanner);

void FoulBanner::Show(const std::optional<std::string>& otherPlayer, Action complete) {
    const Curve& enter = AnimationCurves::STANDARD_EASE_IN();
    const Curve& leave = AnimationCurves::ACCELERATE_EASE();
    Node& rising = OverScreenShadows[0]->GetNode();
    Node& falling = OverScreenShadows[1]->GetNode();

    // The text has to be in place before the animation, because PunchReach measures the caption's
    // width.
    Describe(otherPlayer);
    SetActive(true);
    // Takes the touches until 1.8, so the board is free again while the shadows are still sliding
    // out.
    RaycastBlocker->SetActive(true);
    Sequence(*this)
        .Insert(0, Tweens::AnchorMoveY(rising, RisingShadow.Shown, 0.3f).SetEase(enter))
        .Insert(0, Tweens::AnchorMoveY(falling, FallingShadow.Shown, 0.3f).SetEase(enter))
        .Insert(0, Tweens::Fade(*BackgroundShade, 1, 0.3f))
        .Insert(0.3f, Tweens::Scale(RedBorder->GetNode(), 1, 0.3f))
        .InsertCallback(0.6f, [this] { AnimateText(); })
        .Insert(1.5f, Tweens::Fade(*FoulText, 0, 0.2f))
        .Insert(1.5f, Tweens::Fade(*FoulDesc, 0, 0.2f))
        .Insert(1.5f, Tweens::Fade(*RedBorder, 0, 0.2f))
        .InsertCallback(1.8f, [this] { RaycastBlocker->SetActive(false); })
        .Insert(1.8f, Tweens::Fade(*BackgroundShade, 0, 0.2f))
        .Insert(1.8f, Tweens::AnchorMoveY(rising, RisingShadow.Hidden, 0.3f).SetEase(leave))
        .Insert(1.8f, Tweens::AnchorMoveY(falling, FallingShadow.Hidden, 0.3f).SetEase(leave))
        .OnComplete(*this, [this, complete = std::move(complete)] {
            // Rewind switches the banner off, so it comes before the caller's action. The other
            // way round, an action that shows the banner again would have it hidden at once.
            Rewind();
            Call(complete);
        });
}

// A player's name arrives unshaped, so the finished sentence is set as unshaped text, while the
// fixed sentence goes by its key. The shadows are red for the local player's own foul and black
// for another's.
void FoulBanner::Describe(const std::optional<std::string>& otherPlayer) const {
    if (otherPlayer) {
        FoulDesc->SetUnshapedText(base::Format(Translation::GetRaw("Foul-Desc-Other"), *otherPlayer));
    } else {
        FoulDesc->SetKey("Foul-Desc");
    }
    for (const auto& shadow : OverScreenShadows)
        shadow->SetColor(otherPlayer ? Color::Black() : Color{1, 0, 0});
}

void FoulBanner::AnimateText() const {
    const Curve& ease = AnimationCurves::STANDARD_EASE_IN();
    hosted::Haptics::Play(hosted::Haptics::Pulse::Failure);
    PVL_InGameAudioManager::Play(&PVL_InGameAudioManager::Foul);
    TextAnimations& texts = *TextAnimations::Instance();
    // The shake waits until the caption has arrived, since both move the same node.
    texts.AnimateText(*texts.FoulText, 0.1f, {}, AnimTypes::transform, ease, [this, &texts] {
        Tweens::PunchPosition(*texts.FoulText, {-PunchReach(), 0}, 0.6f, 5, 0.5f);
    });
    // Done at 1.0 on the banner's timeline, which leaves half a second to read before the fade at
    // 1.5.
    Tweens::Fade(*FoulDesc, 1, 0.4f).SetEase(ease);
    Tweens::AnchorMoveY(*texts.FoulDescription, -123, 0.4f).SetEase(ease);
}

// With a plate 600 wide and a caption of 400, the room is 100 - 12 = 88, which is used as it is. A
// caption of 300 leaves 138, cut to 97, and one of 590 leaves -7, which becomes 0 and means no
// shake.
float FoulBanner::PunchReach() const {
    // A long word in another language leaves less room in the plate.
    const float room =
        (RedBorder->GetNode().Size().x - FoulText->Preferred(Axis::Horizontal)) / 2 - PlateMargin;
    return std::clamp(room, 0.0f, CaptionPunch);
}

// The border returns to scale 0 and the caption to its place at the side, both opaque again
// because they enter by scale and movement. The description's alpha stays at 0, as AnimateText
// fades it in. The shadows have already slid back.
void FoulBanner::Rewind() const {
    RedBorder->GetNode().SetLocalScale(0);
    RedBorder->SetAlpha(1);
    FoulDesc->GetNode().SetAnchoredPosition({0, -250});
    FoulText->GetNode().SetAnchoredPosition({573, 0});
    FoulText->SetAlpha(1);
    SetActive(false);
}

}  // namespace Pelvar
