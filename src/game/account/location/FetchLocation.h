#pragma once

#include <functional>

#include "records/LocationInfo.h"

namespace Pelvar {

/// Asks the geolocation service where the device is, for `PlayerLocationsInfo::Update`. A failure calls
/// nothing.
void FetchLocation(std::function<void(const LocationInfo&)> onFetched);

}  // namespace Pelvar
