#pragma once

#include <string_view>

namespace Pelvar {

/// The values match those of `Language`.
enum class Regions { Rest, Arab, Hindi };

/// The region of the country that the device is in, once the location lookup has set it.
inline Regions DeviceRegion = Regions::Rest;

/// As profiles store it.
constexpr std::string_view RegionName(Regions region) {
    return region == Regions::Arab ? "Arab" : region == Regions::Hindi ? "Hindi" : "Rest";
}

constexpr Regions ParseRegion(std::string_view name) {
    return name == "Arab" ? Regions::Arab : name == "Hindi" ? Regions::Hindi : Regions::Rest;
}

}  // namespace Pelvar
