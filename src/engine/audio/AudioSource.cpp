/*
 * Turns the clip settings into voices, which sound for as long as they are held. The late update
 * drops one-shots that have run out and passes the current gain to the rest, so a change of
 * volume, mute or group reaches sounds that are already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Voice.h"
#include "engine/core/Node.h"

namespace engine {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    _main.reset();
    if (Clip && GetNode().ActiveInHierarchy()) _main = std::make_unique<Voice>(Clip, 1, Loop, Gain());
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volume) {
    if (clip && GetNode().ActiveInHierarchy())
        _oneShots.push_back(std::make_unique<Voice>(clip, volume, false, Gain()));
}

void AudioSource::Stop() {
    _main.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return (_main && _main->IsPlaying()) || std::ranges::any_of(_oneShots, &Voice::IsPlaying);
}

void AudioSource::LateUpdate() {
    std::erase_if(_oneShots, [](const auto& voice) { return !voice->IsPlaying(); });
    if (_main) _main->SetGain(Gain());
    for (const auto& voice : _oneShots) voice->SetGain(Gain());
}

float AudioSource::Gain() const {
    // Decibels become a linear factor: a group at -20 dB gives 0.1, so a `Volume` of 0.5 plays at
    // 0.05.
    return Mute ? 0 : Volume * std::pow(10.0f, Mixer::Volume(Group) / 20);
}

}  // namespace engine
