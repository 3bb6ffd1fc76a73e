#pragma once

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

/// Raised for each sound that starts.
Event<const AudioClip&>& Played();

}  // namespace Mixer
}  // namespace engine
