/*
 * Renders blocks of 16-bit samples from two kinds of source: clips read from shared sample arrays,
 * and queues of speech that are used up as they play. Each block is summed in floating point,
 * passed through the limiter and rounded to integers. Voices go by increasing ids, so an old id
 * finds nothing once its voice is erased.
 */
#include "engine/audio/MasterMix.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

std::optional<MasterMix::VoiceId> MasterMix::Play(Samples samples, float gain, bool loop) {
    if (!samples || samples->empty() || std::ssize(_voices) >= MostVoices) return std::nullopt;
    _voices.push_back(
        {.Id = ++_lastId, .Clip = std::move(samples), .Gain = gain, .Heard = gain, .Loop = loop});
    return _lastId;
}

// The pointer holds only until `_voices` next changes.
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

void MasterMix::Speak(std::string_view speaker, std::span<const float> samples, float gain) {
    if (samples.empty()) return;
    auto found = std::ranges::find(_speakers, speaker, &Speaker::Name);
    if (found == _speakers.end())
        found = _speakers.insert(found, {.Name = std::string(speaker), .Waiting = {}});
    std::deque<float>& waiting = found->Waiting;
    for (const float sample : samples) waiting.push_back(sample * gain);
    // At 44100 Hz the limit is 11025: 11000 waiting and 441 new make 11441, so the oldest 416 go.
    if (waiting.size() > _mostSpeech)
        waiting.erase(waiting.begin(), waiting.end() - std::ptrdiff_t(_mostSpeech));
}

std::size_t MasterMix::SpeechWaiting(std::string_view speaker) const {
    const auto found = std::ranges::find(_speakers, speaker, &Speaker::Name);
    return found == _speakers.end() ? 0 : found->Waiting.size();
}

void MasterMix::Render(std::span<std::int16_t> out) {
    _sum.assign(out.size(), 0);
    for (Speaker& speaker : _speakers) {
        std::deque<float>& waiting = speaker.Waiting;
        // A queue shorter than the block adds what it has, and the rest of the block stays without
        // it.
        const std::size_t taken = std::min(waiting.size(), _sum.size());
        std::transform(_sum.begin(), _sum.begin() + std::ptrdiff_t(taken), waiting.begin(), _sum.begin(),
                       std::plus<>());
        waiting.erase(waiting.begin(), waiting.begin() + std::ptrdiff_t(taken));
    }
    std::erase_if(_speakers, [](const Speaker& speaker) { return speaker.Waiting.empty(); });
    for (Sounding& voice : _voices) {
        const std::vector<float>& clip = *voice.Clip;
        for (float& sum : _sum) {
            // Tested before the read, so a loop wraps within a block. `Play` refuses empty clips;
            // with one, the wrap to 0 would still read past the end.
            if (voice.At == clip.size()) {
                if (!voice.Loop) break;
                voice.At = 0;
            }
            // At 44100 Hz a step is 1/22050. The min and max land exactly on the target, which
            // ends the glide.
            if (voice.Heard != voice.Gain)
                voice.Heard = voice.Heard < voice.Gain ? std::min(voice.Gain, voice.Heard + _fadeStep)
                                                       : std::max(voice.Gain, voice.Heard - _fadeStep);
            sum += clip[voice.At++] * voice.Heard;
        }
    }
    std::erase_if(_voices,
                  [](const Sounding& voice) { return !voice.Loop && voice.At == voice.Clip->size(); });

    // Runs over silent blocks too, since the limiter still holds the last samples of earlier ones.
    // Its ceiling of 0.9 gives at most 29490, which fits 16 bits.
    _limiter.Process(_sum);
    std::ranges::transform(_sum, out.begin(), [](float sample) {
        return static_cast<std::int16_t>(std::lround(sample * 32767));
    });
}

}  // namespace engine
