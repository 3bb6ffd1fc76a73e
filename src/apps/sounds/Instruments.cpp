/*
 * Makes the signals that tracks are mixed from, as closures that turn seconds into a level. The
 * struck and plucked sounds are sums of fading sines built by Ringing, and Knock adds a burst of
 * noise from Rush. Rush keeps its generator and filter between calls, so it and Knock must be
 * sampled in order, once per sample at the track's rate. The other signals depend on the time
 * alone.
 */
#include "apps/sounds/Instruments.h"

#include <cmath>
#include <numbers>
#include <random>

namespace sounds {
namespace {

constexpr double Tau = 2 * std::numbers::pi;

// One sine of a struck sound, relative to the note: a DecayShare of 0.5 makes it die twice as fast
// as the note's own decay.
struct Partial {
    double Ratio;
    double Gain;
    double DecayShare;
};

// The level climbs from zero over `attack` seconds, since a sudden start would click. The closure
// holds its own copy of the partials, as it outlives the call.
Signal Ringing(double hertz, double decay, double attack, std::vector<Partial> partials) {
    return [=](double t) {
        double sum = 0;
        for (const auto& [ratio, gain, share] : partials)
            sum += gain * std::sin(Tau * hertz * ratio * t) * std::exp(-t / (decay * share));
        return sum * std::min(1.0, t / attack);
    };
}

}  // namespace

// Note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz.
double Pitch(int note) {
    return 440 * std::exp2((note - 69) / 12.0);
}

Signal Knock(double hertz, double decay) {
    const Signal body =
        Ringing(hertz, decay, 0.0003, {{1, 1, 1}, {1.59, 0.6, 0.7}, {2.36, 0.45, 0.5}, {3.71, 0.25, 0.3}});
    // The burst lasts 12 ms whatever the decay; after that only the body rings.
    const Signal impact = Rush(hertz * 2, hertz, 0.012, 0.03);
    return [=](double t) { return body(t) + 1.5 * impact(t); };
}

Signal Mallet(double hertz, double decay) {
    return Ringing(hertz, decay, 0.003, {{1, 1, 1}, {2, 0.15, 0.5}, {4, 0.2, 0.2}});
}

Signal Bell(double hertz, double decay) {
    return Ringing(hertz, decay, 0.002, {{1, 1, 1}, {2.01, 0.4, 0.6}, {2.76, 0.25, 0.4}, {5.4, 0.08, 0.2}});
}

Signal Pluck(double hertz, double decay) {
    return Ringing(hertz, decay, 0.004, {{1, 1, 1}, {2, 0.45, 0.6}, {3, 0.22, 0.4}, {4, 0.1, 0.25}});
}

Signal Pad(double hertz, double seconds) {
    // The slightly sharp second sine drifts against the first and makes a slow beat, 0.66 Hz for a
    // 220 Hz tone. The half sine is zero at both ends of `seconds`.
    return [=](double t) {
        const double phase = Tau * hertz * t;
        return (std::sin(phase) + 0.6 * std::sin(phase * 1.003) + 0.15 * std::sin(phase * 2)) *
               std::sin(Tau / 2 * t / seconds);
    };
}

Signal Glide(double fromHertz, double toHertz, double decay) {
    return [=](double t) {
        const double fading = std::exp(-t / decay);
        // The phase is the integral of the falling frequency. Multiplying the momentary frequency
        // by the time would bend the pitch wrongly.
        const double turns = toHertz * t + (fromHertz - toHertz) * decay * (1 - fading);
        return std::sin(Tau * turns) * fading * std::min(1.0, t / 0.002);
    };
}

Signal Rush(double fromHertz, double toHertz, double seconds, double swell) {
    // Seeded from the frequency, so each run of the program gives the same noise for the same
    // sound.
    return [=, noise = std::minstd_rand(static_cast<unsigned>(fromHertz)), low = 0.0,
            band = 0.0](double t) mutable {
        const double share = t / seconds;
        if (share >= 1) return 0.0;
        // A state-variable filter, which is stable up to about a sixth of the sample rate.
        const double tuning = 2 * std::sin(Tau / 2 * std::min(std::lerp(fromHertz, toHertz, share), 7000.0) /
                                           Track::SampleRate);
        // The order matters: `low` takes the band of the previous sample, and `band` then uses the
        // new `low`.
        low += tuning * band;
        band += tuning * (2.0 * noise() / std::minstd_rand::max() - 1 - low - 0.8 * band);
        // Rises to 1 at `swell` and falls to 0 at the end, then is squared: with a swell of 0.6, a
        // share of 0.3 gives 0.5 and so a level of 0.25.
        const double level = share < swell ? share / swell : (1 - share) / (1 - swell);
        return band * level * level;
    };
}

}  // namespace sounds
