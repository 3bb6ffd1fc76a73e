#pragma once

#include "engine/core/Tinted.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

/// How a popup's body enters and leaves. The body is anchored at the middle of the screen.
namespace Pelvar::Slide {

constexpr float PopupSeconds = 0.25f;

/// The anchored y at which the body is well out of sight below the screen.
float BelowScreen(Node& body);

/// From below the screen up to `restY`, replacing any motion of the body.
Tween In(Node& body, float restY = 0, float seconds = PopupSeconds);
/// From `restY` down to below the screen, replacing any motion of the body.
Tween Out(Node& body, float restY = 0, float seconds = PopupSeconds);

/// The dimmer behind the body, from clear to `alpha` and back.
Tween DimIn(Tinted& dimmer, float alpha, float seconds = PopupSeconds);
Tween DimOut(Tinted& dimmer, float alpha, float seconds = PopupSeconds);

}  // namespace Pelvar::Slide
