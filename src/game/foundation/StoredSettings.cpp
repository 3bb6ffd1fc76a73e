/*
 * Keeps the player's settings in device preferences, with flags stored as 0 or 1. The language and
 * the shown offers also have a copy in a service of the current world, which is consulted before
 * the preferences and so still answers after ClearPlayerPrefs.
 */
#include "game/foundation/StoredSettings.h"
#include "base/Utf8.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Prefs.h"
#include "game/services/device/PVL_IOSNative.h"

namespace Pelvar {
namespace {

/// The settings that outlast `ClearPlayerPrefs`.
struct Remembered {
    std::optional<int> Language;
    std::string ShownOffers;
};

Remembered& InMemory() {
    return World::Current().Service<Remembered>();
}

// Returns a reference into the copy in memory, so AddShownOffer extends that copy and stores the
// full text in one step.
std::string& ShownOffersText() {
    std::string& text = InMemory().ShownOffers;
    if (text.empty()) text = Prefs::GetString("Shown-Offers");
    return text;
}

}  // namespace

bool StoredSettings::RATE_US_NEVER_SHOW() {
    return Prefs::GetInt("RATE_US_NEVER_SHOW") == 1;
}

void StoredSettings::SetRATE_US_NEVER_SHOW(bool never) {
    Prefs::SetInt("RATE_US_NEVER_SHOW", never);
}

// Opting out of the prompts hides the stored count but does not erase it.
int StoredSettings::APP_OPENED_COUNT() {
    return RATE_US_NEVER_SHOW() ? -1 : Prefs::GetInt("APP_OPENED_COUNT");
}

void StoredSettings::SetAPP_OPENED_COUNT(int count) {
    Prefs::SetInt("APP_OPENED_COUNT", count);
}

bool StoredSettings::REFERRAL_NEVER_SHOW() {
    return Prefs::GetInt("REFERRAL_NEVER_SHOW") == 1;
}

void StoredSettings::SetREFERRAL_NEVER_SHOW(bool never) {
    Prefs::SetInt("REFERRAL_NEVER_SHOW", never);
}

int StoredSettings::CurrentLanguage() {
    std::optional<int>& language = InMemory().Language;
    if (language) return *language;
    // A language asked for on the command line wins over the stored one.
    if (Prefs::HasKey("Language") && !Device::IsLanguageSet()) {
        language = Prefs::GetInt("Language");
    } else {
        // Fills the same field that language refers to, so the dereference below is valid, and
        // also stores the value.
        SetCurrentLanguage(static_cast<int>(PVL_IOSNative::GetNativeLanguage()));
    }
    return *language;
}

void StoredSettings::SetCurrentLanguage(int language) {
    InMemory().Language = language;
    Prefs::SetInt("Language", language);
}

bool StoredSettings::EffectsEnabled() {
    // Until a choice is stored, memory decides: 2048 megabytes gives off, 4096 gives on.
    return Prefs::GetInt("Effects-Enabled", Device::MemoryMegabytes() > 2560) == 1;
}

void StoredSettings::SetEffectsEnabled(bool enabled) {
    Prefs::SetInt("Effects-Enabled", enabled);
    // Raised after the write, so listeners read the new value.
    OnUpdateEffects();
}

std::vector<std::string> StoredSettings::ShownOffers() {
    return base::Split(ShownOffersText(), ';');
}

void StoredSettings::AddShownOffer(std::string_view offerId) {
    // The separator goes before each id: adding A and then B to an empty text gives ";A;B", hence
    // the empty first entry.
    Prefs::SetString("Shown-Offers", ShownOffersText().append(";").append(offerId));
}

void StoredSettings::ClearPlayerPrefs() {
    Prefs::DeleteAll();
}

}  // namespace Pelvar
