/*
 * Plays the gift box over the results and then adds the bonus to the coins line. Show keeps the
 * values and starts Play, a timed step that fades the results out, brings in the box, shakes it,
 * opens it and brings the results back. Tweens are started and not awaited, so the pauses in Play
 * must be long enough for them.
 */
#include "game/overlay/results/ResultsPanelRewardeds.h"

#include "engine/tween/Tweens.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

Tween Soft(const Tween& tween) {
    return tween.SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace

REGISTER_COMPONENT(ResultsPanelRewardeds);

void ResultsPanelRewardeds::Show(int rewardValue, int oldValue, Label& coins) {
    _rewardValue = rewardValue;
    _oldValue = oldValue;
    // Kept as a reference to the label, since Finish uses it almost five seconds after Show has
    // returned.
    _coins = coins;
    SetActive(true);
    StartStep(Play());
}

Step ResultsPanelRewardeds::Play() {
    Soft(Tweens::Fade(*ResultMenuHolder, 0, 0.2f));
    // Shrunk to nothing and moved down, so that Open can make the reward grow and rise out of the
    // box.
    RewardObject->SetLocalScale(0);
    RewardObject->SetAnchoredPosition({0, -10});
    co_await Seconds(0.25);
    Appear();
    co_await Seconds(0.5);
    Tweens::PunchRotation(BoxLid->GetNode(), 15, 0.7f, 20);
    Tweens::PunchRotation(GiftBoxHolder->GetNode(), -15, 0.7f, 15);
    // Outlasts the two shakes of 0.7 seconds, so the lid is at rest before it flies off.
    co_await Seconds(1.6);
    Open();
    // The reward is in place 0.65 seconds after Open: 0.3 for the glow, 0.15 of delay and 0.2 of
    // growth. Its number starts counting after that.
    co_await Seconds(1);
    FeedbackManager::UpdateCoins(_rewardValue, *RewardText, true);
    co_await Seconds(1.5);
    Hide();
    Finish();
}

void ResultsPanelRewardeds::Appear() const {
    Tweens::Fade(*BackGroundGlow, 0.6f, 0.2f);
    Soft(Tweens::Fade(*GiftBoxHolder, 1, 0.2f));
}

void ResultsPanelRewardeds::Open() const {
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::GiftOpen);
    Soft(Tweens::AnchorMoveY(BoxLid->GetNode(), 148, 0.3f));
    Soft(Tweens::Fade(*BoxLid, 0, 0.3f));
    Soft(Tweens::AnchorMoveY(*EntireBox, -30, 0.3f));
    Soft(Tweens::Fade(*GlowImage, 1, 0.3f)).OnComplete(*this, [this] {
        Soft(Tweens::Scale(*RewardObject, 1, 0.2f)).SetDelay(0.15f);
        Soft(Tweens::AnchorMoveY(*RewardObject, 140, 0.2f)).SetDelay(0.15f);
    });
}

void ResultsPanelRewardeds::Hide() const {
    Tweens::Fade(*GiftBoxHolder, 0, 0.2f).SetEase(AnimationCurves::ACCELERATE_EASE());
    Tweens::Fade(*BackGroundGlow, 0, 0.2f).SetEase(AnimationCurves::ACCELERATE_EASE());
    // The box is switched off when the results are back, not before, as its own fade runs over the
    // same 0.2 seconds.
    Soft(Tweens::Fade(*ResultMenuHolder, 1, 0.2f)).OnComplete(*this, [this] { SetActive(false); });
}

void ResultsPanelRewardeds::Finish() const {
    // After a loss the line was hidden, so it must be shown before it counts. A win of 500 with a
    // bonus of 500 runs from 500 to 1,000, a loss from 0 to the bonus.
    _coins->GetNode().Parent()->SetActive(true);
    FeedbackManager::UpdateNumbers(_oldValue, _oldValue + _rewardValue, *_coins, false);
}

}  // namespace Pelvar
