#pragma once

#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MasterMix.h"

namespace engine {

/// One sounding clip. Destroying it cuts the sound.
class Voice {
public:
    Voice(const AudioClip& clip, float volume, bool loop, float gain);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    /// `gain` is the source's and its group's; the voice's own volume comes on top.
    void SetGain(float gain) const;
    bool IsPlaying() const;

private:
    float Level(float gain) const;

    float _volume;
    double _endTime;
    /// Nothing while the game plays silently, or when too much sounds already.
    std::optional<MasterMix::VoiceId> _id;
};

}  // namespace engine
