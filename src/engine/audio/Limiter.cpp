#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float releaseSeconds)
    : _release(1 - std::exp(-1 / (releaseSeconds * static_cast<float>(sampleRate)))) {
    _allowed.fill(1);
    _least.fill(1);
}

void Limiter::Process(std::span<float> samples) {
    for (float& sample : samples) sample = Next(sample);
}

// The least allowed gain of each window, averaged over the next window, ramps down in time and stays at or
// under what the sample that leaves now allows: every window in that average contains it.
float Limiter::Next(float input) {
    const float size = std::abs(input);
    _input[_at] = input;
    _allowed[_at] = size > Ceiling ? Ceiling / size : 1;
    const float least = *std::ranges::min_element(_allowed);
    _leastSum += least - _least[_at];
    _least[_at] = least;
    _at = (_at + 1) % Lookahead;

    const auto target = static_cast<float>(_leastSum / Lookahead);
    _gain = target <= _gain ? target : _gain + (target - _gain) * _release;
    // The oldest input, whose place the next one takes. The clamp only catches rounding in the sum.
    return std::clamp(_input[_at] * _gain, -Ceiling, Ceiling);
}

}  // namespace engine
