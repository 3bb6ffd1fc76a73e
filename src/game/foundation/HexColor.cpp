#include "game/foundation/HexColor.h"

#include <fmt/format.h>

namespace Pelvar::HexColor {

std::optional<Color> HexToColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return std::nullopt;
    // Game data has always been allowed seven digits, of which three count.
    return Color::FromHex(text.size() == 7 ? text.substr(0, 3) : text);
}

std::string ColorToHex(Color color, bool showAlpha) {
    const auto digits = [](float channel) {
        return fmt::format("{:02X}", static_cast<int>(Clamp01(channel) * 255));
    };
    return "#" + digits(color.r) + digits(color.g) + digits(color.b) + (showAlpha ? digits(color.a) : "");
}

}  // namespace Pelvar::HexColor
