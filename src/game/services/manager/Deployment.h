#pragma once

#include <map>
#include <string>

#include "base/Json.h"

namespace Pelvar {

/// The ids and addresses of outside services, from `assets/settings/deployment.json`.
struct Deployment {
    std::string AppIdentifier;
    std::string PushAppId;
    std::string DynamicLinkDomain;
    std::string DynamicLinkBaseUrl;
    std::string AttributionAppToken;
    /// By event name.
    std::map<std::string, std::string> AttributionEventTokens;

    static const Deployment& Instance();

    JSON_FIELDS(AppIdentifier, PushAppId, DynamicLinkDomain, DynamicLinkBaseUrl,
                AttributionAppToken, AttributionEventTokens)
};

}  // namespace Pelvar
