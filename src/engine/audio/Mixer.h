#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

namespace engine {

enum class MixerGroup { Music, Effects, Interface };

namespace Mixer {

/// Until this succeeds the game plays silently, with the same timing. A failure is logged once.
bool OpenDevice();

/// 0 dB is full volume and -80 dB silence.
void SetVolume(MixerGroup group, float decibels);
float Volume(MixerGroup group);

/// Plays speech, given at `SpeechRate`, once the device is open; see `MasterMix::Speak`.
constexpr int SpeechRate = 16000;
void Speak(std::string_view speaker, std::span<const float> samples, float gain);

/// The rate of the mix, and the samples that the device asks for at a time.
constexpr int MixRate = 44100;
constexpr int BufferSamples = 1024;
/// Speech at `SpeechRate`, brought to `MixRate` as `Speak` plays it.
std::vector<float> SpeechAtMixRate(std::span<const float> samples);

/// Raised for each sound that starts.
Event<const AudioClip&>& Played();

}  // namespace Mixer
}  // namespace engine
