/*
 * Turns the sound settings and the state of the microphone into volumes for three mixer buses.
 * Each change stores one group's level and then recomputes all the buses, because the master level
 * is part of every sum.
 */
#include "game/ui/audio/PVL_AudioManager.h"

#include "engine/audio/Mixer.h"
#include "engine/gui/Layout.h"
#include "game/ui/audio/SoundSettings.h"

namespace Pelvar {
namespace {

constexpr float Silent = -80;
constexpr float Ducked = -30;

// The clips are made at the loudness at which they should be heard, so each bus makes up for its default
// levels.
constexpr float EffectsGain = -PVL_AudioManager::MASTER_DEFAULT_VALUE - PVL_AudioManager::SOUND_DEFAULT_VALUE;
// With the default levels effects come out at -5 - 15 + 20 = 0 dB, and music at -5 - 35 + 34 = -6
// dB.
constexpr float MusicGain =
    -PVL_AudioManager::MASTER_DEFAULT_VALUE - PVL_AudioManager::MUSIC_DEFAULT_VALUE - 6;

// Silence is tested before adding, or the gain would lift it: effects switched off would give -5 -
// 80 + 20 = -65 instead of -80.
float Mix(float master, float group, float gain) {
    return master <= Silent || group <= Silent ? Silent : master + group + gain;
}

}  // namespace

REGISTER_COMPONENT(PVL_AudioManager);

void PVL_AudioManager::Start() {
    // A surplus copy must not subscribe or touch the mixer.
    if (!IsInstance()) return;
    SoundSettings::OnUpdateSound().Add(*this, [this] { OnUpdateSound(); });
    SoundSettings::OnUpdateMusic().Add(*this, [this] { OnUpdateMusic(); });
    ToggleGroupVolume(Group::Master, true, MASTER_DEFAULT_VALUE);
    OnUpdateMusic();
    OnUpdateSound();
}

void PVL_AudioManager::ToggleGroupVolume(Group group, bool active, float level) {
    _levels[static_cast<std::size_t>(group)] = active ? level : Silent;

    const float effects = Mix(Level(Group::Master), Level(Group::FX), EffectsGain);
    Mixer::SetVolume(MixerGroup::Effects, effects);
    Mixer::SetVolume(MixerGroup::Interface, effects);
    Mixer::SetVolume(MixerGroup::Music, Mix(Level(Group::Master), Level(Group::Music), MusicGain));
}

float PVL_AudioManager::Level(Group group) const {
    return _levels[static_cast<std::size_t>(group)];
}

void PVL_AudioManager::OnUpdateSound() {
    ToggleGroupVolume(Group::FX, SoundSettings::SoundEnabled(), SOUND_DEFAULT_VALUE);
}

void PVL_AudioManager::OnUpdateMusic() {
    ToggleGroupVolume(Group::Music, SoundSettings::MusicEnabled(), MUSIC_DEFAULT_VALUE);
}

void PVL_AudioManager::OnVoiceChatMuteUpdate(bool muted) {
    // A live microphone brings effects to -30 - 15 + 20 = -25 dB.
    ToggleGroupVolume(Group::Master, true, muted ? MASTER_DEFAULT_VALUE : Ducked);
}

}  // namespace Pelvar
