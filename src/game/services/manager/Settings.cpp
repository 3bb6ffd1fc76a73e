/*
 * Loads the two settings records from their assets, each on the first call of its `Instance`.
 */
#include "game/services/manager/Deployment.h"
#include "game/services/manager/OnlineManagerSettings.h"
#include "game/services/manager/SettingsAsset.h"

namespace Pelvar {

const OnlineManagerSettings& OnlineManagerSettings::Instance() {
    // A local static is initialised once, even with several threads calling, and later calls
    // return the same object without loading again.
    static const auto settings = LoadSettingsAsset<OnlineManagerSettings>(
        "HV_OnlineMan-Settings",
        "HV Online Manager settings not found! Please go to menu Harvelunde > OnlineManager > Settings to "
        "setup the plugin.");
    return settings;
}

const Deployment& Deployment::Instance() {
    static const auto settings =
        LoadSettingsAsset<Deployment>("deployment", "Deployment settings not found!");
    return settings;
}

}  // namespace Pelvar
