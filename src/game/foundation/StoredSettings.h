#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The player's settings that the device keeps between runs.
class StoredSettings {
public:
    static bool RATE_US_NEVER_SHOW();
    static void SetRATE_US_NEVER_SHOW(bool never);
    /// -1 once the player wants no more rating prompts.
    static int APP_OPENED_COUNT();
    static void SetAPP_OPENED_COUNT(int count);
    static bool REFERRAL_NEVER_SHOW();
    static void SetREFERRAL_NEVER_SHOW(bool never);
    /// A `Language`; use `LanguageSelector`.
    static int CurrentLanguage();
    static void SetCurrentLanguage(int language);
    static bool EffectsEnabled();
    static void SetEffectsEnabled(bool enabled);
    static inline Event<> OnUpdateEffects;
    /// The first entry is empty.
    static std::vector<std::string> ShownOffers();
    static void AddShownOffer(std::string_view offerId);
    /// Deletes every stored setting. The language, the shown offers and the selection stay in memory.
    static void ClearPlayerPrefs();
};

}  // namespace Pelvar
