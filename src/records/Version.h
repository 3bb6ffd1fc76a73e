#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string_view>

namespace Pelvar {

/// A dotted version number of two to four components. An absent component is lower than 0: 1.2 < 1.2.0.
struct Version {
    std::array<int, 4> Components{-1, -1, -1, -1};

    static std::optional<Version> Parse(std::string_view text);
    /// Both ends are included. False if any of the three is malformed.
    static bool IsWithin(std::string_view version, std::string_view lowest, std::string_view highest);

    auto operator<=>(const Version&) const = default;
};

}  // namespace Pelvar
