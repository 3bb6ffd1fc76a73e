#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class Voice;

/// Plays one main clip and any number of overlapping one-shots. Falls silent when it is switched off.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClip Clip;
    MixerGroup Group = MixerGroup::Effects;
    /// From 0 to 1.
    float Volume = 1;
    bool Loop = false;
    bool Mute = false;

    /// Starts `Clip` from its beginning.
    void Play();
    void PlayOneShot(const AudioClip& clip, float volume = 1);
    void Stop();
    /// Measured in frames, so it does not depend on a sound device.
    bool IsPlaying() const;

    void LateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    float Gain() const;

    std::unique_ptr<Voice> _main;
    std::vector<std::unique_ptr<Voice>> _oneShots;
};

}  // namespace engine
