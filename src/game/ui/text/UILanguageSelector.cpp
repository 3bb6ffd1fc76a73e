/*
 * Offers English and one of Arabic or Hindi, and applies the player's choice. On waking it hides
 * the toggle that is not offered, corrects a stored language that is no longer on offer, and only
 * then sets and connects the toggles. A toggle that turns on changes the language and logs the
 * selection.
 */
#include "game/ui/text/UILanguageSelector.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/gui/Layout.h"
#include "game/foundation/LocalPlayer.h"
#include "game/ui/InterfaceServices.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/LanguageSelector.h"
#include "hosted/analytics/AppEvents.h"

namespace Pelvar {
namespace {

/// The player's region decides between Hindi and Arabic, unless the command line asked for one of them.
bool OffersHindi() {
    // "hi" gives Hindi and any other language but "en" gives Arabic; "en" leaves the decision to
    // the region.
    if (Device::IsLanguageSet() && Device::Language() != "en") return Device::Language() == "hi";
    return LocalPlayer::Get().Profile().PlayerRegion() == Regions::Hindi;
}

}  // namespace

REGISTER_COMPONENT(UILanguageSelector);

void UILanguageSelector::KeepToOfferedLanguages() {
    // Compares with the language not offered: where Hindi is, a stored Arabic falls back, while
    // English and Hindi stay.
    if (LanguageSelector::CurrentLanguage() != (OffersHindi() ? Language::Arabic : Language::Hindi)) return;
    LanguageSelector::SetCurrentLanguage(Language::English);
    LanguageSelector::RefreshInterface();
}

void UILanguageSelector::Awake() {
    if (!_english || !_arabic || !_hindi) {
        Log::Error("[UILanguageSelector]: Missing UI Components.");
        return;
    }
    _english->SetActive(true);
    _arabic->SetActive(!OffersHindi());
    _hindi->SetActive(OffersHindi());
    // Must come before `Bind`, which reads the current language to decide which toggle is on.
    KeepToOfferedLanguages();
    Bind(*_english, Language::English, "English");
    Bind(*_arabic, Language::Arabic, "Arabic");
    Bind(*_hindi, Language::Hindi, "Hindi");
}

void UILanguageSelector::Bind(Toggle& toggle, Language language, const char* name) {
    // Set before the handler is added, so that showing the stored choice neither plays the sound
    // nor logs a selection.
    toggle.SetIsOnWithoutNotify(language == LanguageSelector::CurrentLanguage());
    toggle.OnValueChanged.Add(*this, [language, name](bool on) {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        if (!on) return;
        LanguageSelector::ChangeLanguage(language);
        InterfaceServices::Get().LogEvent("Language_Selected", "Language", name);
        hosted::AppEvents::Log("Language_Selected", 1, {{"Language", name}});
    });
}

}  // namespace Pelvar
