/*
 * Drives the width, count and alternating icons of a coins button. NavBar calls Show and Hide, and
 * both run Start first, so setup is done once whichever comes first. The balance takes a detour
 * through NavBar, which remembers the previous value and writes the new one into CoinCount.
 */
#include "game/ui/navigation/CoinsButton.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/LocalPlayer.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar {
namespace {

using enum NavBar::CoinButtonState;

void FadeGraphic(Graphic& graphic, bool show, float seconds) {
    graphic.SetAlpha(0);
    Tweens::Fade(graphic, 1, seconds)
        .SetEase(show ? AnimationCurves::STANDARD_EASE_IN() : AnimationCurves::STANDARD_EASE_OUT());
}

void MoveIcon(Image& icon, float hiddenY, bool show) {
    Node& node = icon.GetNode();
    node.SetAnchoredPosition({node.AnchoredPosition().x, hiddenY});
    Tweens::AnchorMoveY(node, 0, 0.1f)
        .SetEase(show ? AnimationCurves::STANDARD_EASE_IN() : AnimationCurves::STANDARD_EASE_OUT());
    FadeGraphic(icon, show, 0.15f);
}

}  // namespace

REGISTER_COMPONENT(CoinsButton);

void CoinsButton::Configure(const Attributes& attributes) {
    _widthLimits = attributes.Vector("widthLimits");
}

void CoinsButton::Start() {
    // Later calls end here; otherwise each Show or Hide would start another FlipIcons loop on the
    // same two icons.
    if (std::exchange(_init, true)) return;
    StartStep(FlipIcons());
    UpdateCoinsValue(true);
}

Step CoinsButton::FlipIcons() {
    for (bool plus = true;; plus = !plus) {
        // The waits alternate: 3.5 seconds before the plus has its turn, then 1.5 before the coin
        // returns, so a full cycle takes 5 seconds.
        co_await Seconds(plus ? 3.5 : 1.5);
        MoveIcon(*_coin, 10, !plus);
        MoveIcon(*_plus, -10, plus);
    }
}

void CoinsButton::UpdateCoinsValue(bool instant) {
    if (NavBar::Instance()) NavBar::Instance()->UpdateCoins(LocalPlayer::Get().Stats().Coins, instant);
}

void CoinsButton::Show(NavBar::CoinButtonState coinButtonState, bool instant, bool disableButton) {
    Start();
    SetWidth(coinButtonState == Icon ? _widthLimits.x : _widthLimits.y, instant);
    // With the icon alone, neither the button nor the count is touched.
    if (coinButtonState != TextAndIcon) return;
    _button->SetInteractable(!disableButton);
    FadeGraphic(*CoinCount, true, 0.15f);
}

void CoinsButton::Hide(NavBar::CoinButtonState coinButtonState, bool instant) {
    Start();
    _button->SetInteractable(false);
    // The state names what remains: nothing for None, otherwise the width of the icon.
    SetWidth(coinButtonState == None ? 0 : _widthLimits.x, instant);
    if (coinButtonState != TextAndIcon) FadeGraphic(*CoinCount, false, 0.1f);
}

void CoinsButton::SetWidth(float width, bool instant) {
    // The present height is kept.
    const Vec2 size{width, GetNode().SizeDelta().y};
    if (instant) return GetNode().SetSizeDelta(size);
    Tweens::SizeDelta(GetNode(), size, 0.15f).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

}  // namespace Pelvar
