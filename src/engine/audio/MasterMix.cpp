#include "engine/audio/MasterMix.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<MasterMix::VoiceId> MasterMix::Play(Samples samples, float gain, bool loop) {
    if (!samples || samples->empty() || std::ssize(_voices) >= MostVoices) return std::nullopt;
    _voices.push_back({.Id = ++_lastId, .Clip = std::move(samples), .Gain = gain, .Loop = loop});
    return _lastId;
}

MasterMix::Sounding* MasterMix::Find(VoiceId voice) {
    const auto found = std::ranges::find(_voices, voice, &Sounding::Id);
    return found == _voices.end() ? nullptr : &*found;
}

void MasterMix::SetGain(VoiceId voice, float gain) {
    if (Sounding* found = Find(voice)) found->Gain = gain;
}

void MasterMix::Stop(VoiceId voice) {
    std::erase_if(_voices, [voice](const Sounding& sounding) { return sounding.Id == voice; });
}

void MasterMix::Speak(std::span<const float> samples, float gain) {
    for (const float sample : samples) _speech.push_back(sample * gain);
    if (_speech.size() > _mostSpeech)
        _speech.erase(_speech.begin(), _speech.end() - std::ptrdiff_t(_mostSpeech));
}

void MasterMix::Render(std::span<std::int16_t> out) {
    _sum.assign(out.size(), 0);
    for (float& sum : _sum) {
        if (_speech.empty()) break;
        sum += _speech.front();
        _speech.pop_front();
    }
    for (Sounding& voice : _voices) {
        const std::vector<float>& clip = *voice.Clip;
        for (float& sum : _sum) {
            if (voice.At == clip.size()) {
                if (!voice.Loop) break;
                voice.At = 0;
            }
            sum += clip[voice.At++] * voice.Gain;
        }
    }
    std::erase_if(_voices,
                  [](const Sounding& voice) { return !voice.Loop && voice.At == voice.Clip->size(); });

    _limiter.Process(_sum);
    std::ranges::transform(_sum, out.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::lround(sample * 32767));
    });
}

}  // namespace engine
