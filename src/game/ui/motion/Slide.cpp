/*
 * Builds the tweens that move a body between its rest height and a point below the screen, and
 * those that fade its dimmer. Each tween maker first kills whatever runs on its target, so a
 * motion reversed midway jumps to the start of the new one.
 */
#include "game/ui/motion/Slide.h"

#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/tween/Tweens.h"
#include "game/ui/motion/AnimationCurves.h"

namespace Pelvar::Slide {

float BelowScreen(Node& body) {
    // The body has usually just been filled, and its height follows its contents.
    Gui::LayOut(body);
    // With a screen height of 1920 and a body of 600 this gives -1560.
    return -Screen::Height / 2 - body.Size().y;
}

Tween In(Node& body, float restY, float seconds) {
    Tweens::Kill(body);
    body.SetAnchoredPosition({body.AnchoredPosition().x, BelowScreen(body)});
    return Tweens::AnchorMoveY(body, restY, seconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

Tween Out(Node& body, float restY, float seconds) {
    Tweens::Kill(body);
    body.SetAnchoredPosition({body.AnchoredPosition().x, restY});
    // DECCELERATE_EASE runs from 1 to 0, so the ends are given in reverse: the body starts at
    // restY and finishes below the screen.
    return Tweens::Value(body, BelowScreen(body), restY, seconds,
                         [&body](float y) { body.SetAnchoredPosition({body.AnchoredPosition().x, y}); })
        .SetEase(AnimationCurves::DECCELERATE_EASE());
}

Tween DimIn(Tinted& dimmer, float alpha, float seconds) {
    Tweens::Kill(dimmer);
    dimmer.SetAlpha(0);
    return Tweens::Fade(dimmer, alpha, seconds).SetEase(AnimationCurves::ACCELERATE_EASE());
}

Tween DimOut(Tinted& dimmer, float alpha, float seconds) {
    Tweens::Kill(dimmer);
    // The ends are reversed here too, so the dimmer goes from alpha to 0.
    return Tweens::Value(dimmer, 0, alpha, seconds, [&dimmer](float a) { dimmer.SetAlpha(a); })
        .SetEase(AnimationCurves::DECCELERATE_EASE());
}

}  // namespace Pelvar::Slide
