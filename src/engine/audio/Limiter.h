#pragma once

#include <array>
#include <span>

namespace engine {

/// Holds a mix below full scale however much is added up in it. It looks a little ahead, so that the gain
/// is already down when a peak arrives and never jumps, and lets it back up slowly afterwards. Below the
/// ceiling it only delays.
class Limiter {
public:
    static constexpr float Ceiling = 0.9f;
    /// 2 ms at 44.1 kHz.
    static constexpr int Lookahead = 88;
    /// What comes out lags what went in by this many samples.
    static constexpr int Delay = Lookahead - 1;

    explicit Limiter(int sampleRate, float releaseSeconds = 0.15f);

    /// In place.
    void Process(std::span<float> samples);

private:
    float Next(float input);

    float _release;
    // Rings of the last `Lookahead` inputs, the gains that they allow, and the least of those over each
    // window.
    std::array<float, Lookahead> _input{};
    std::array<float, Lookahead> _allowed{};
    std::array<float, Lookahead> _least{};
    double _leastSum = Lookahead;
    float _gain = 1;
    int _at = 0;
};

}  // namespace engine
