#pragma once

#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace engine {
class SpriteRenderer;
}

namespace Pelvar {

/// The hand that shows the player how to slide the knob and how to pull the striker.
class TutorialHints : public Component {
public:
    explicit TutorialHints(Node& knob) : MirrorStriker(knob) {}

    /// The hand and the knob sweep from end to end of the slider.
    void BeginSliderAnimation();
    void CancelSliderAnimation();
    /// The hand pulls back from the striker, again and again.
    void BeginHandAnimation(Node& striker);
    void CancelHandAnimation();
    void KillTweens();

    void Awake() override;

private:
    void Show(Node& holder, Vec2 position);
    void FadeOut();
    void SweepKnob();
    void PullHand();

    Ref<Node> MirrorStriker;
    Ref<SpriteRenderer> _hand;
    Tween moveMirrorStriker;
    Tween handDrag;
};

}  // namespace Pelvar
