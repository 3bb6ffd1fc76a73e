/*
 * Turns hex texts into colours on images, labels and gradient ends, changing only red, green and
 * blue.
 */
#include "game/modes/tournaments/TournamentColors.h"

#include "game/foundation/HexColor.h"

namespace Pelvar::TournamentColors {
namespace {

// With a target alpha of 0.5, a parsed red gives {1, 0, 0, 0.5}.
void KeepAlpha(Color& target, std::string_view hex) {
    if (const auto color = HexColor::HexToColor(hex)) target = {color->r, color->g, color->b, target.a};
}

}  // namespace

void Paint(Tinted* target, std::string_view hex) {
    if (!target) return;
    Color color = target->GetColor();
    KeepAlpha(color, hex);
    target->SetColor(color);
}

void PaintFrom(GradientEffect* gradient, std::string_view hex) {
    if (gradient) KeepAlpha(gradient->From, hex);
}

void PaintTo(GradientEffect* gradient, std::string_view hex) {
    if (gradient) KeepAlpha(gradient->To, hex);
}

}  // namespace Pelvar::TournamentColors
