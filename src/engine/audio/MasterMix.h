#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine {

/// Adds up the sounding clips and limits the sum, so that nothing clips. It knows no device and no lock:
/// whoever shares it with the device's thread holds that device's lock.
class MasterMix {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;
    using VoiceId = std::uint64_t;

    static constexpr int MostVoices = 24;

    explicit MasterMix(int sampleRate)
        : _mostSpeech(static_cast<std::size_t>(sampleRate / 4)), _limiter(sampleRate) {}

    /// Nothing, when `MostVoices` are sounding already.
    std::optional<VoiceId> Play(Samples samples, float gain, bool loop);
    /// A voice that has ended is forgotten, and these do nothing for it.
    void SetGain(VoiceId voice, float gain);
    void Stop(VoiceId voice);

    /// Speech of other players, at the mix's rate, played as it comes. What piles up beyond a quarter of a
    /// second is dropped from the front, so that a late line never lags further behind.
    void Speak(std::span<const float> samples, float gain);
    /// The samples of speech waiting to be rendered.
    std::size_t SpeechWaiting() const { return _speech.size(); }

    void Render(std::span<std::int16_t> out);

private:
    struct Sounding {
        VoiceId Id;
        Samples Clip;
        float Gain;
        bool Loop;
        std::size_t At = 0;
    };

    Sounding* Find(VoiceId voice);

    std::vector<Sounding> _voices;
    std::deque<float> _speech;
    std::size_t _mostSpeech;
    std::vector<float> _sum;
    Limiter _limiter;
    VoiceId _lastId = 0;
};

}  // namespace engine
