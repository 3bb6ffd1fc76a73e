#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "engine/render/Sprite.h"
#include "game/foundation/Instancer.h"
#include "records/Regions.h"

namespace Pelvar {

/// Finds the device's country and region once a run, and writes them into the player's profile.
class LocationManager : public InstancerPersistant<LocationManager> {
public:
    struct GeoData {
        std::string countryCode;

        JSON_FIELDS(countryCode)
    };

    /// In lower case; empty until a lookup has found one.
    static inline std::string CountryCode;
    static inline Regions& RegionCode = DeviceRegion;

    /// The countries that a player can have, in lower case and alphabetical order.
    static const std::vector<std::string>& FlagIds();
    /// Empty for a code that is not among `FlagIds`.
    static Sprite FlagOf(std::string_view countryCode);
    /// An Arabic or Hindi interface or device decides before the country does.
    static Regions GetRegion(std::string_view countryCode);

    void GetPlayerCountryCode();
    /// As soon as the country is known. The flags say whether the profile lacks its country and its region.
    void SetCountryCode(bool countryCode, bool region);

    void Start() override;

private:
    static void TakeAnswer(const std::string& body);
    static Step WriteProfile(bool countryCode, bool region);
};

}  // namespace Pelvar
