/*
 * Loads the published settings into the static fields of RemoteConfigValues. Initialize first
 * hands the built-in values to the service as defaults, then fetches; the answer activates the
 * values, fills the fields and sets Initialized last, so whoever waits for that flag sees filled
 * fields. ForEachKey pairs keys with fields for both directions.
 */
#include "game/services/config/FirebaseRemoteConfigClient.h"

#include <fmt/format.h>

#include "base/Format.h"
#include "base/Utf8.h"
#include "game/foundation/HvDebugLogger.h"
#include "hosted/Backend.h"
#include "protocol/Settings.h"

namespace Pelvar {

namespace {

using Values = FirebaseRemoteConfigClient::RemoteConfigValues;

HvDebugLogger DebugLogger{DebugLoggingLevel::ErrorsOnly, "[FirebaseRemoteConfigClient]::"};

hosted::RemoteConfig& Service() {
    return hosted::Backend::Instance().RemoteConfig;
}

// SetDefaults and Fill both walk this table, so a new setting needs a field and one line here. The
// visitor must accept every field type in it.
void ForEachKey(auto visit) {
    visit(protocol::settings::Offers, Values::RemoteLoadedOffers);
    visit(protocol::settings::DailyGiftDuration, Values::NextGift);
    visit("BannerAd", Values::BannerAdConfig);
    visit("Tutorial_Type", Values::TutorialType);
    visit(protocol::settings::Tournament, Values::Tournament);
    visit("News", Values::NewsData);
    visit("LocalizedCurrency", Values::LocalizedCurrency);
    visit("IAP_Order_Ascend", Values::IAPOrderAscending);
    visit("Default_Store_Panel", Values::DefaultStorePanel);
    visit("Persona", Values::Persona);
    visit("IDFAPopUp", Values::IDFA);
    visit("ShowIDFA", Values::CanShowIDFA);
    visit("InterstitialRewardedEnabled", Values::InterstitialRewardedEnabled);
}

// Whole numbers are read loosely and flags without regard to case or outer spaces, so " TRUE "
// counts as true. Other types must be valid JSON. An empty result makes Fill keep the field as it
// is.
template <class T>
std::optional<T> Parse(const std::string& text) {
    if constexpr (std::same_as<T, int>) {
        return base::ParseLooseInt(text);
    } else if constexpr (std::same_as<T, bool>) {
        return base::FromJson<bool>(base::ToLower(base::Trim(text)));
    } else {
        return base::FromJson<T>(text);
    }
}

// Must run before Fill, while the fields still hold their built-in values.
void SetDefaults() {
    hosted::RemoteConfig::Values defaults;
    ForEachKey([&](const char* key, const auto& field) { defaults[key] = base::ToJson(field); });
    Service().SetDefaults(std::move(defaults));
}

}  // namespace

void Values::Fill() {
    ForEachKey([]<class T>(const char* key, T& field) {
        if (auto value = Parse<T>(Service().GetValue(key))) {
            field = std::move(*value);
        } else {
            DebugLogger.LogError(fmt::format("Fill : The value of {} can not be read.", key));
        }
    });
    Tournament.FilterActiveTournaments();
}

void FirebaseRemoteConfigClient::Initialize() {
    if (Initialized) return;
    Service().FetchTimeout = std::chrono::seconds(30);
    SetDefaults();
    Service().Fetch(FETCH_CACHE_DURATION, [](const hosted::Result<>& fetch) {
        // Runs after a failed fetch too, so start-up goes on with the values the service has.
        Service().Activate();
        if (fetch) {
            DebugLogger.Log("FetchAsync : Request succeeded.");
        } else {
            DebugLogger.LogError(fmt::format("FetchAsync : Request faulted. Reason = {}.", fetch.Error));
        }
        RemoteConfigValues::Fill();
        Initialized = true;
    });
}

}  // namespace Pelvar
