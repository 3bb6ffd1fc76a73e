/*
 * Plays the opening of a gift box on one tween timeline. Both Show overloads fill the package and
 * then call Open, which puts the box back to its wrapped state through Rest and builds the
 * sequence: a shake, the lid off at 0.5 s, the package at 0.7 s and the continue button at 1.7 s.
 * Continue swaps that timeline for one that shrinks the package and calls Hide, which slides the
 * box out and gives up the canvas hold. Rest, Continue and Hide each kill the shared _timeline
 * first, so that no older tween goes on moving the same nodes.
 */
#include "game/ui/rewards/GenericRewardBox.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/Extensions.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/motion/Slide.h"
#include "game/ui/popups/GenericPopUpUi.h"

namespace Pelvar {
namespace {

constexpr float DimmerAlpha = 0.8f;
constexpr float BoxY = -30;

// When each stage of the opening begins.
constexpr float LidOffAt = 0.5f;
constexpr float PackageAt = LidOffAt + 0.2f;
constexpr float ContinueAt = PackageAt + 1;

std::string InGold(const std::string& text) {
    return "<color=#F1AC09><b>" + text + "</b></color>";
}

}  // namespace

REGISTER_COMPONENT(GenericRewardBox);

void GenericRewardBox::Awake() {
    // White leaves the button's colours as they are, so it does not turn grey when Continue
    // disables it.
    _continueButton->DisabledTint = Color::White();
    _continueButton->OnClick.Add(*this, [this] { Continue(); });
}

void GenericRewardBox::Show(GenericRewardType rewardType, int amount, const std::string& reason) {
    const bool vip = rewardType == GenericRewardType::VIP;
    // The sprite alone decides the picture here, so no record is passed.
    _package->SetItem(nullptr, {}, Sprite::Load(vip ? "items/vip" : "items/coins"), false,
                      InGold(vip ? Extensions::ToDaysFormat(amount) : Extensions::ToKFormat(amount)));
    Open(reason);
}

void GenericRewardBox::Show(GenericRewardType, JDateTime itemEndDate, const Stats& itemStats,
                            const std::string& reason) {
    // A permanent item has no end date, and a day that has begun counts.
    const std::int64_t left = (itemEndDate - JDateTime::Now()).Milliseconds;
    // Adding a day less one millisecond rounds up: 25 hours left give 2 days, and exactly 24 hours
    // give 1.
    const int days = TimeSpan{left + MillisecondsPerDay - 1}.Days();
    // The empty sprite makes the cell draw the item's own look. An id without a known type is
    // passed as Striker, which ShowLook then rejects, so no picture appears. The empty text hides
    // the amount label.
    _package->SetItem(&itemStats, Stats::TypeOf(itemStats.Id).value_or(Stats::Type::Striker), {}, false,
                      left > 0 ? InGold(Extensions::ToDaysFormat(days)) : "");
    Open(reason);
}

void GenericRewardBox::Open(const std::string& reason) {
    // Held until the slide in Hide has completed.
    _canvasHold.Take();
    GetNode().SetAsLastSibling();
    SetActive(true);
    // Has to come before the tweens below are built: it stops those of an earlier show and sets
    // the positions, scale and alphas from which the new ones start.
    Rest();
    _title->SetText(reason);
    _blur->SetActive(GenericPopUpUi::Instance()->NeedsBlur());
    Slide::DimIn(*_background, DimmerAlpha);
    Slide::In(*_box, BoxY);

    const Curve& soft = AnimationCurves::STANDARD_EASE_IN();
    const Curve& quick = AnimationCurves::ACCELERATE_EASE();
    Node& package = _package->GetNode();
    _timeline = Sequence(*this);
    _timeline.Insert(0, Unwrap())
        .InsertCallback(LidOffAt,
                        [this] {
                            _dust->SetActive(true);
                            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::GiftOpen);
                        })
        .Insert(LidOffAt, Tweens::AnchorMoveY(_title->GetNode(), 250, 0.5f).SetEase(soft))
        .Insert(LidOffAt, Tweens::AnchorMoveY(_continueButton->GetNode(), -75, 0.5f).SetEase(soft))
        .Insert(LidOffAt, Tweens::AnchorMoveY(*_box, -75, 0.5f).SetEase(soft))
        .Insert(LidOffAt, Tweens::AnchorMoveY(_lid->GetNode(), 50, 0.5f).SetEase(soft))
        .Insert(LidOffAt, Tweens::Fade(*_lid, 0, 0.5f).SetEase(soft))
        .Insert(LidOffAt, Tweens::Fade(*_glow, 1, 0.5f))
        .Insert(PackageAt, Tweens::AnchorMoveY(package, 150, 0.35f).SetEase(quick))
        .Insert(PackageAt, Tweens::Scale(package, 1, 0.35f).SetEase(quick))
        .InsertCallback(ContinueAt,
                        [this] {
                            // Interactivity is set again as well, because Continue switched it off
                            // if the box has been shown before.
                            _continueButton->SetActive(true);
                            _continueButton->SetInteractable(true);
                        })
        .Insert(ContinueAt, Tweens::Fade(*_continueGroup, 1, 0.2f).SetEase(quick));
}

void GenericRewardBox::Rest() {
    _timeline.Kill();
    _title->SetActive(true);
    _title->GetNode().SetAnchoredPosition({0, 200});
    _continueButton->SetActive(false);
    _continueButton->GetNode().SetAnchoredPosition({});
    // The group sits on the same element as the button, so the button can be active and still fade
    // in from nothing.
    _continueGroup->SetAlpha(0);
    _wrap->SetLocalRotation(0);
    _lid->SetAlpha(1);
    _lid->GetNode().SetAnchoredPosition({0, 80});
    _glow->SetAlpha(0);
    _dust->SetActive(false);
    _package->GetNode().SetAnchoredPosition({});
    _package->GetNode().SetLocalScale(0);
}

// The shake starts at 0.15 s and lasts LidOffAt - 0.15 = 0.35 s, so it ends at 0.5 s, just as the
// lid comes off.
Tween GenericRewardBox::Unwrap() {
    return Sequence(*this)
        .InsertCallback(0.15f, [] { PVL_UiAudioManager::PlaySound({"ui-box-shake"}); })
        .Insert(0.15f, Tweens::PunchRotation(*_wrap, 9, LidOffAt - 0.15f, 14));
}

void GenericRewardBox::Continue() {
    // A second tap during the exit would start the exit again.
    _continueButton->SetInteractable(false);
    // The button takes taps from 1.7 s, while its own fade runs for another 0.2 s, so the opening
    // may still be playing here.
    _timeline.Kill();

    Node& package = _package->GetNode();
    const Curve& quick = AnimationCurves::ACCELERATE_EASE();
    _timeline = Sequence(*this);
    _timeline.Insert(0, Tweens::AnchorMoveY(package, 0, 0.35f).SetEase(quick))
        .Insert(0, Tweens::Scale(package, 0, 0.35f).SetEase(quick))
        .InsertCallback(0.2f, [this] { Hide(); });
}

void GenericRewardBox::Hide() {
    // A closed box has nothing to slide out and no hold to give back.
    if (!GetNode().ActiveSelf()) return;
    _timeline.Kill();
    _title->SetActive(false);
    _continueButton->SetActive(false);
    Slide::DimOut(*_background, DimmerAlpha);
    Slide::Out(*_box, BoxY).OnComplete(*this, [this] {
        // Only now, since the node has to stay active for the slide to be seen.
        SetActive(false);
        _canvasHold.Release();
    });
}

}  // namespace Pelvar
