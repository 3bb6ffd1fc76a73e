#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    /// A change of gain glides at this pace, from full volume to silence at the most, rather than jumping:
    /// a muted or restored group fades instead of clicking off and on.
    static constexpr float FullFadeSeconds = 0.5f;

    explicit MasterMix(int sampleRate)
        : _mostSpeech(static_cast<std::size_t>(sampleRate / 4)),
          _fadeStep(1 / (FullFadeSeconds * static_cast<float>(sampleRate))),
          _limiter(sampleRate) {}

    /// Nothing, when `MostVoices` are sounding already.
    std::optional<VoiceId> Play(Samples samples, float gain, bool loop);
    /// A voice that has ended is forgotten, and these do nothing for it. The gain glides to its new value.
    void SetGain(VoiceId voice, float gain);
    void Stop(VoiceId voice);

    /// Speech of another player, at the mix's rate, played as it comes. Each speaker has a queue of their
    /// own, so two who talk at once are heard at once. What piles up beyond a quarter of a second in one
    /// queue is dropped from its front, so that a late line never lags further behind.
    void Speak(std::string_view speaker, std::span<const float> samples, float gain);
    /// The samples of this speaker's speech waiting to be rendered.
    std::size_t SpeechWaiting(std::string_view speaker) const;

    void Render(std::span<std::int16_t> out);

private:
    struct Sounding {
        VoiceId Id;
        Samples Clip;
        /// Where the gain is going, and where it is: it starts there.
        float Gain;
        float Heard;
        bool Loop;
        std::size_t At = 0;
    };

    struct Speaker {
        std::string Name;
        std::deque<float> Waiting;
    };

    Sounding* Find(VoiceId voice);

    std::vector<Sounding> _voices;
    // Few speak at once, so a short list is quicker than a map; a queue goes once it is played out.
    std::vector<Speaker> _speakers;
    std::size_t _mostSpeech;
    float _fadeStep;
    std::vector<float> _sum;
    Limiter _limiter;
    VoiceId _lastId = 0;
};

}  // namespace engine
