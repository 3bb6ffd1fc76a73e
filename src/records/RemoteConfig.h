#pragma once

#include <string>

#include "base/Json.h"

namespace Pelvar {

struct RemoteConfigValues {
    /// The newest version of the game.
    std::string CurrentVersion;
    bool DisableAds = false;
    /// The one version for which `DisableAds` holds.
    std::string DisableAdsVersion;
    bool ForceUpdate = false;
    bool ShowAdAfterMessage = false;
    bool DisableStartedGames = false;
    int MessageThresholdBeforeAd = 0;
    int OnlinePlayThresholdBeforeAd = 0;
    int PublicChatAdThreshold = 0;

    JSON_FIELDS(CurrentVersion, DisableAds, DisableAdsVersion, ForceUpdate, ShowAdAfterMessage,
                DisableStartedGames, MessageThresholdBeforeAd, OnlinePlayThresholdBeforeAd,
                PublicChatAdThreshold)
};

/// The operators' switches, by platform.
struct RemoteConfig {
    RemoteConfigValues Android;
    RemoteConfigValues iOS;

    const RemoteConfigValues& UsedConfigs() const { return Android; }
    void SetDefaults(const RemoteConfigValues& values) { Android = iOS = values; }

    JSON_FIELDS(Android, iOS)
};

}  // namespace Pelvar
