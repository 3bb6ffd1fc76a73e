/*
 * Animates one hand picture for two hints, first on the slider's knob and then on the striker.
 * Show hangs the shared node on the disc in question, so the hand follows it, and fades the
 * picture in. Each loop restarts itself from its own OnComplete and goes on until a Cancel method
 * or KillTweens ends it.
 */
#include "game/match/tutorial/TutorialHints.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/match/board/BoardLayers.h"
#include "game/match/board/BoardNumbers.h"

namespace Pelvar {
namespace {

// In the striker's frame. The picture hangs from its node so that the fingertip starts on the striker.
constexpr Vec2 PullStart{-3.15f, -3.27f};
// With the picture offset by -PullStart, the fingertip goes from (0, 0) to (-5, -5), for -8.15 +
// 3.15 = -5.
constexpr Vec2 PullEnd{-8.15f, -8.27f};
constexpr Vec2 Fingertip{0.38f, 0.88f};
constexpr float HandSize = 5.5f;

}  // namespace

void TutorialHints::Awake() {
    Node& picture = GetNode().CreateChild("Hand");
    picture.SetLocalPosition(-PullStart);
    _hand =
        picture.Add<SpriteRenderer>(Sprite::Load("board/hand"), Vec2{HandSize, HandSize}, BoardOrder::Hint);
    _hand->Pivot = Fingertip;
    _hand->SetAlpha(0);
}

void TutorialHints::Show(Node& holder, Vec2 position) {
    GetNode().SetParent(&holder);
    GetNode().SetLocalPosition(position);
    Tweens::Kill(*_hand);
    Tweens::Fade(*_hand, 1, 0.3f);
}

void TutorialHints::FadeOut() {
    Tweens::Kill(*_hand);
    Tweens::Fade(*_hand, 0, 0.2f);
}

void TutorialHints::BeginSliderAnimation() {
    GetNode().SetLocalScale(BoardNumbers::StrikerScale);
    // The node's scale applies to the picture's offset too, so the position needs the same factor
    // to keep the fingertip on the knob.
    Show(*MirrorStriker, PullStart * BoardNumbers::StrikerScale);
    SweepKnob();
}

void TutorialHints::SweepKnob() {
    moveMirrorStriker =
        Sequence(*this)
            .Append(Tweens::MoveX(*MirrorStriker, -BoardNumbers::BaseLineEnd, 1).SetEase(Ease::InOutSine))
            .Append(Tweens::MoveX(*MirrorStriker, BoardNumbers::BaseLineEnd, 1).SetEase(Ease::InOutSine))
            .OnComplete(*this, [this] { SweepKnob(); });
}

void TutorialHints::CancelSliderAnimation() {
    // Both hints share the hand, so it fades only if the sweep was running; a pull hint is left
    // alone.
    if (moveMirrorStriker) FadeOut();
    moveMirrorStriker.Kill();
}

void TutorialHints::BeginHandAnimation(Node& striker) {
    GetNode().SetLocalScale(1);
    Show(striker, PullStart);
    PullHand();
}

void TutorialHints::PullHand() {
    // Pull for 1 s, hold until 1.3, back by 1.5, then 0.1 s of rest: a round of 1.6 s.
    handDrag = Sequence(*this)
                   .Insert(0, Tweens::LocalMove(GetNode(), PullEnd, 1))
                   .Insert(1.3f, Tweens::LocalMove(GetNode(), PullStart, 0.2f))
                   .AppendInterval(0.1f)
                   .OnComplete(*this, [this] { PullHand(); });
}

void TutorialHints::CancelHandAnimation() {
    if (handDrag) FadeOut();
    handDrag.Kill();
}

void TutorialHints::KillTweens() {
    moveMirrorStriker.Kill();
    handDrag.Kill();
}

}  // namespace Pelvar
