#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/foundation/Prelude.h"

namespace Pelvar::HexColor {

/// Reads "#rgb", "#rgba", "#rrggbb" and "#rrggbbaa"; the "#" is optional.
std::optional<Color> HexToColor(std::string_view text);
std::string ColorToHex(Color color, bool showAlpha = false);

}  // namespace Pelvar::HexColor
