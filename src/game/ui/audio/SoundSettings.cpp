/*
 * Keeps two on/off switches as integers in the device preferences. Each setter writes first and
 * then raises its own event, so a listener that reads the switch back gets the new value.
 */
#include "game/ui/audio/SoundSettings.h"

#include "engine/device/Prefs.h"

namespace Pelvar::SoundSettings {
namespace {

constexpr std::string_view SoundKey = "Sound-Enabled";
constexpr std::string_view MusicKey = "Music-Enabled";

}  // namespace

bool SoundEnabled() {
    // A stored number other than 1 reads as off.
    return Prefs::GetInt(SoundKey, 1) == 1;
}

void SetSoundEnabled(bool enabled) {
    Prefs::SetInt(SoundKey, enabled ? 1 : 0);
    OnUpdateSound()();
}

Event<>& OnUpdateSound() {
    static Event<> event;
    return event;
}

bool MusicEnabled() {
    return Prefs::GetInt(MusicKey, 1) == 1;
}

void SetMusicEnabled(bool enabled) {
    Prefs::SetInt(MusicKey, enabled ? 1 : 0);
    OnUpdateMusic()();
}

Event<>& OnUpdateMusic() {
    static Event<> event;
    return event;
}

}  // namespace Pelvar::SoundSettings
