#pragma once

#include <map>
#include <string>
#include <vector>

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

    // Pages on the web.
    std::string StorePage;
    std::string TermsPage;
    std::string FacebookPage;
    std::string InstagramPage;
    std::string TwitterPage;
    std::string YouTubePage;
    /// Of the maker's other products.
    std::vector<std::string> ProductPages;
    /// A player's page on each network is this address, the player's id there and "/".
    std::string InstagramProfileAddress;
    std::string SnapchatAddFriendAddress;

    static const Deployment& Instance();

    JSON_FIELDS(AppIdentifier, PushAppId, DynamicLinkDomain, DynamicLinkBaseUrl, AttributionAppToken,
                AttributionEventTokens, StorePage, TermsPage, FacebookPage, InstagramPage, TwitterPage,
                YouTubePage, ProductPages, InstagramProfileAddress, SnapchatAddFriendAddress)
};

}  // namespace Pelvar
