/*
 * Mixes signals into a buffer of samples and encodes it as a WAV file. The order of calls matters:
 * Echo repeats only what has been added before it, and Normalize must come last, because the mix
 * may go beyond 1 until then and ToWav does not limit it.
 */
#include "apps/sounds/Track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sounds {
namespace {

// Every signal is faded out over this time, since a cut would click.
constexpr double ReleaseSeconds = 0.015;

std::size_t ToSamples(double seconds) {
    return static_cast<std::size_t>(seconds * Track::SampleRate);
}

std::string LittleEndian(std::size_t value, int bytes) {
    std::string encoded;
    for (int i = 0; i < bytes; ++i) encoded += static_cast<char>(value >> (8 * i));
    return encoded;
}

}  // namespace

Track::Track(double seconds, bool loops) : _samples(ToSamples(seconds)), _loops(loops) {}

void Track::Mix(std::size_t index, double value) {
    // Past the end, a looping track wraps round and any other drops the value.
    if (_loops || index < _samples.size()) _samples[index % _samples.size()] += value;
}

Track& Track::Add(double start, double seconds, double gain, const Signal& signal) {
    for (std::size_t i = 0, first = ToSamples(start), count = ToSamples(seconds); i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The last factor is the release: 5 ms before the end it is a third. The signal is called
        // even for samples that Mix drops, so a signal with state stays in step.
        Mix(first + i, gain * signal(t) * std::min(1.0, (seconds - t) / ReleaseSeconds));
    }
    return *this;
}

Track& Track::Echo(double delay, double gain) {
    // Repeats are taken from a copy, or they would echo each other. A gain of 0.25 gives levels of
    // 0.25, 0.0625 and about 0.016.
    const std::vector<double> dry = _samples;
    for (int repeat = 1; repeat <= 3; ++repeat) {
        const std::size_t shift = ToSamples(delay * repeat);
        const double level = std::pow(gain, repeat);
        for (std::size_t i = 0; i < dry.size(); ++i) Mix(i + shift, dry[i] * level);
    }
    return *this;
}

Track& Track::Normalize(double peak) {
    // Above zero, so that a silent track does not divide by zero.
    double loudest = 1e-9;
    for (const double sample : _samples) loudest = std::max(loudest, std::abs(sample));
    for (double& sample : _samples) sample *= peak / loudest;
    // Echoes may still sound where a track ends, so its last 15 ms fade to zero, counted back from
    // the final sample. A loop is left alone, as a dip would be heard at each turn. Other tracks
    // must be at least this long.
    const std::size_t release = _loops ? 0 : ToSamples(ReleaseSeconds);
    for (std::size_t i = 0; i < release; ++i) _samples.rbegin()[i] *= static_cast<double>(i) / release;
    return *this;
}

std::string Track::ToWav() const {
    const std::size_t bytes = _samples.size() * 2;
    // The RIFF size counts what follows it: 36 bytes of headers and the samples.
    std::string wav = "RIFF" + LittleEndian(36 + bytes, 4) + "WAVEfmt " + LittleEndian(16, 4);
    wav += LittleEndian(1, 2) + LittleEndian(1, 2);  // Uncompressed, one channel.
    // Samples per second, bytes per second, bytes per sample, bits per sample.
    wav += LittleEndian(SampleRate, 4) + LittleEndian(SampleRate * 2UL, 4) + LittleEndian(2, 2) +
           LittleEndian(16, 2);
    wav += "data" + LittleEndian(bytes, 4);
    // The cast to unsigned keeps the two's complement bits, so -1 is written as the bytes FF FF.
    for (const double sample : _samples)
        wav += LittleEndian(static_cast<std::uint16_t>(std::lround(sample * 32767)), 2);
    return wav;
}

}  // namespace sounds
