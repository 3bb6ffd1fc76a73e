/*
 * Picks the address of a social function from settings that are loaded on the first call and
 * reused by later ones.
 */
#include "game/backend/functions/SocialSystemSettings.h"

#include "game/backend/http/HttpRequests.h"
#include "game/services/manager/SettingsAsset.h"

namespace Pelvar {

std::string SocialSystemSettings::UrlOf(std::string SocialSystemSettings::* field) {
    static const auto settings =
        LoadSettingsAsset<SocialSystemSettings>("HV_Social_Settings", "The social settings can't be read.");
    const std::string& address = settings.*field;
    // A bare name such as "CheckBans" has no "://", so FunctionUrl turns it into an address.
    return address.find("://") == std::string::npos ? FunctionUrl(address) : address;
}

}  // namespace Pelvar
