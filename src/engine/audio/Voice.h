#pragma once

#include "engine/audio/AudioClip.h"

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
    bool OwnsChannel() const;

    float _volume;
    double _endTime;
    int _channel = -1;
};

}  // namespace engine
