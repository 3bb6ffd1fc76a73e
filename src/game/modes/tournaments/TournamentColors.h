#pragma once

#include <string_view>

#include "engine/gui/Widgets.h"
#include "game/foundation/Prelude.h"

// A tournament's colours are hex texts from its operators: one that does not parse leaves its target alone,
// and each target keeps its own alpha.
namespace Pelvar::TournamentColors {

void Paint(Tinted* target, std::string_view hex);
/// The first or the second colour of a gradient.
void PaintFrom(GradientEffect* gradient, std::string_view hex);
void PaintTo(GradientEffect* gradient, std::string_view hex);

}  // namespace Pelvar::TournamentColors
