#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sounds {

/// A signal as a function of the seconds since it began. It is sampled in order, so it may keep state.
using Signal = std::function<double(double)>;

/// Mono samples that signals are mixed into.
class Track {
public:
    static constexpr int SampleRate = 44100;

    /// On a looping track, what runs past the end sounds at the beginning.
    explicit Track(double seconds, bool loops = false);

    Track& Add(double start, double seconds, double gain, const Signal& signal);
    /// A few soft repeats, for a sense of room.
    Track& Echo(double delay, double gain);
    /// Scales the loudest sample to `peak`, which is below 1 so that nothing clips.
    Track& Normalize(double peak);

    std::string ToWav() const;

private:
    void Mix(std::size_t index, double value);

    std::vector<double> _samples;
    bool _loops;
};

}  // namespace sounds
