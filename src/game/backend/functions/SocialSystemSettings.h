#pragma once

#include <string>

#include "base/Json.h"

namespace Pelvar {

/// The functions whose addresses a deployment sets one by one. Each field is a whole address, or the name of
/// a function on the game's own server.
struct SocialSystemSettings {
    std::string UpdateProfileURL;
    std::string CheckPlayerBansURL;
    std::string CheckDeviceBansURL;

    static std::string UpdateProfileUrl() { return UrlOf(&SocialSystemSettings::UpdateProfileURL); }
    static std::string CheckPlayerBansUrl() { return UrlOf(&SocialSystemSettings::CheckPlayerBansURL); }
    static std::string CheckDeviceBansUrl() { return UrlOf(&SocialSystemSettings::CheckDeviceBansURL); }

    JSON_FIELDS(UpdateProfileURL, CheckPlayerBansURL, CheckDeviceBansURL)

private:
    static std::string UrlOf(std::string SocialSystemSettings::* field);
};

}  // namespace Pelvar
