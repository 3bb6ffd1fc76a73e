#pragma once

#include <string>
#include <vector>

#include "records/JDateTime.h"

namespace Pelvar {

struct LocationInfo {
    /// The geolocation service's answer.
    struct RawLocationData {
        std::string city;
        std::string country;
        std::string countryCode;
        double lat = 0;
        double lon = 0;
        std::string query;
        std::string timezone;

        JSON_FIELDS(city, country, countryCode, lat, lon, query, timezone)
    };

    std::string City;
    std::string Country;
    std::string CountryCode;
    double Latitude = 0;
    double Longitude = 0;
    std::string TimeZone;
    JDateTime LastLogin;

    static LocationInfo From(const RawLocationData& raw, JDateTime now = JDateTime::Now()) {
        return {raw.city, raw.country, raw.countryCode, raw.lat, raw.lon, raw.timezone, now};
    }

    JSON_FIELDS(City, Country, CountryCode, Latitude, Longitude, TimeZone, LastLogin)
};

struct PlayerLocationsInfo {
    std::vector<LocationInfo> Locations;

    /// Adds the place; of one that is known, only the last login changes.
    void Update(const LocationInfo& current) {
        for (LocationInfo& known : Locations) {
            if (known.City != current.City || known.Country != current.Country) continue;
            known.LastLogin = current.LastLogin;
            return;
        }
        Locations.push_back(current);
    }

    JSON_FIELDS(Locations)
};

}  // namespace Pelvar
