/*
 * Plays a banner as one timeline: drop in, widen, wait, shrink and rise again. Play resets the
 * node and claims a band at the top edge, then Run measures the text and builds the timeline one
 * frame later. Both the timeline's end and Dismiss finish in Gone, which frees the band and tells
 * the caller.
 */
#include "game/ui/feedback/FeedbackBanner.h"
#include "game/ui/feedback/TopToasts.h"

#include "engine/core/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

constexpr Vec2 Square{65, 65};
constexpr float HiddenY = 100;
// Measured from the top edge, with minus being below it. A claimed offset of 90 moves the resting
// place to -140.
constexpr float ShownY = -50;
/// The band of the top edge that a banner holds while it shows.
constexpr float BandHeight = 90;
/// What the banner needs beside its text.
constexpr float Trim = 100;
// At this limit the whole banner is Screen::Width - 24 wide, because Trim is added back when it
// widens.
constexpr float WidestText = Screen::Width - 24 - Trim;
constexpr float MoveSeconds = 0.15f;

std::string_view IconOf(Feedback::FeedbackType type) {
    using enum Feedback::FeedbackType;
    switch (type) {
        case Success: return "check_circle";
        case Fail: return "error";
        case Warning: return "warning";
        case Profile: return "account_circle";
        case RequestSent: return "person_add";
        case Thread: return "forum";
    }
    return "info";
}

}  // namespace

REGISTER_COMPONENT(FeedbackBanner);

void FeedbackBanner::Play(Feedback::FeedbackType type, const std::string& text, Motion motion, Action onDrop,
                          Action onGone) {
    // The old run has to end first, or its Gone would hide the new banner halfway through.
    _run.Stop();
    _timeline.Kill();
    _icon->SetIcon(IconOf(type));
    _text->SetText(text);

    Node& banner = GetNode();
    banner.SetAnchoredPosition({0, HiddenY});
    banner.SetSizeDelta(Square);
    banner.SetAsLastSibling();
    banner.SetActive(true);
    // The callback of an interrupted showing is replaced without being run.
    _onGone = std::move(onGone);
    // Below any other toast that is showing, the other banner's as well.
    const float shownY = ShownY - TopToasts::Claim(*this, BandHeight);
    _run = StartStep(Run(motion, shownY, std::move(onDrop)));
}

void FeedbackBanner::Dismiss() {
    // A hidden banner has already left, so its callback must not run again.
    if (!GetNode().ActiveSelf()) return;
    _run.Stop();
    _timeline.Kill();
    Gone();
}

void FeedbackBanner::Gone() {
    SetActive(false);
    TopToasts::Release(*this);
    Call(_onGone);
}

Step FeedbackBanner::Run(Motion motion, float shownY, Action onDrop) {
    co_await NextFrame();
    Node& label = _text->GetNode();
    // A preferred width of 120.3 becomes 121 + 1 = 122, and the banner then widens to 222.
    const float textWidth = std::min(std::ceil(_text->Preferred(Axis::Horizontal)) + 1, WidestText);
    label.SetSizeDelta({textWidth, label.SizeDelta().y});

    Node& banner = GetNode();
    const Curve& ease = AnimationCurves::ACCELERATE_EASE();
    // With a widen delay of 0.2 and a stay of 2.5, it shrinks at 2.85 s, rises at 3.05 s and is
    // gone at 3.2 s.
    const float leaveAt = motion.WidenDelay + MoveSeconds + motion.StaySeconds;
    _timeline = Sequence(*this);
    _timeline.Insert(0, Tweens::AnchorMoveY(banner, shownY, MoveSeconds).SetEase(ease));
    // Starts when the drop has ended, as both move the banner's position.
    if (motion.Shakes) _timeline.Insert(MoveSeconds, Tweens::ShakePosition(banner, {35, 0}, 0.2f, 50));
    _timeline
        .Insert(motion.WidenDelay,
                Tweens::SizeDelta(banner, {textWidth + Trim, Square.y}, MoveSeconds).SetEase(ease))
        .Insert(leaveAt, Tweens::SizeDelta(banner, Square, MoveSeconds).SetEase(ease))
        .Insert(leaveAt + 0.2f, Tweens::AnchorMoveY(banner, HiddenY, MoveSeconds).SetEase(ease))
        .OnComplete(*this, [this] { Gone(); });
    Call(onDrop);
}

}  // namespace Pelvar
