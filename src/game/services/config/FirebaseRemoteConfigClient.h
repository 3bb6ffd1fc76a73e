#pragma once

#include <chrono>

#include "game/services/config/RemoteRecords.h"

namespace Pelvar {

/// Fetches the operators' settings once a run. Start-up waits for `Initialized`.
struct FirebaseRemoteConfigClient {
    static constexpr std::chrono::milliseconds FETCH_CACHE_DURATION = std::chrono::hours(5);

    /// Each holds its built-in default until a published value that parses replaces it.
    struct RemoteConfigValues {
        static inline Pelvar::RemoteLoadedOffers RemoteLoadedOffers;
        static inline Pelvar::NextGift NextGift;
        static inline Pelvar::BannerAdConfig BannerAdConfig;
        static inline Pelvar::TutorialType TutorialType;
        /// Only those that were listed when the game started.
        static inline RC_Tournaments Tournament;
        static inline PVL_RemoteMessagesData NewsData;
        static inline bool LocalizedCurrency = true;
        static inline bool IAPOrderAscending = true;
        static inline int DefaultStorePanel = 1;
        static inline PersonSetting Persona;
        static inline IDFAPopUp IDFA;
        static inline bool CanShowIDFA = false;
        static inline bool InterstitialRewardedEnabled = false;

        static void Fill();
    };

    /// Set when the values are final, also after a failed fetch.
    static inline bool Initialized = false;

    static void Initialize();
};

}  // namespace Pelvar
