/*
 * Arranges two looping pieces from bars of four beats. Play turns the chord of a bar into a bass
 * note, held pads and a broken chord, and sets the melody above them on the lead instrument it is
 * given. Tails and echoes that outlast the last bar wrap round to the first, so the length must be
 * exactly the bars.
 */
#include <array>

#include "apps/sounds/Catalogue.h"
#include "apps/sounds/Instruments.h"

namespace sounds {
namespace {

// Takes the place of MIDI note 0, which a melody therefore cannot play.
constexpr int Rest = 0;

struct Bar {
    std::array<int, 4> Chord;
    /// One note to a beat.
    std::array<int, 4> Melody;
};

Track Play(const std::vector<Bar>& bars, double beatsPerMinute, Signal (*lead)(double, double), double peak) {
    const double beat = 60 / beatsPerMinute;
    // Eight bars at 84 beats per minute are 32 beats of 0.714 s, about 22.9 s.
    Track track(4 * beat * static_cast<double>(bars.size()), true);
    double start = 0;
    for (const auto& [chord, melody] : bars) {
        track.Add(start, 4 * beat, 0.5, Pluck(Pitch(chord[0] - 12), 1.2 * beat));
        // Five beats in a bar of four, so the pads of one chord fade out while the next swell.
        for (const int note : chord) track.Add(start, 5 * beat, 0.07, Pad(Pitch(note), 5 * beat));
        double at = start;
        // Indexes into the chord, eight of them half a beat apart to fill the bar. They advance
        // `at`, because the melody below still needs `start` at the beginning of the bar.
        for (const int tone : {0, 2, 1, 3, 2, 1, 3, 2}) {
            track.Add(at, 2 * beat, 0.14, Pluck(Pitch(chord[tone]), 0.4 * beat));
            at += beat / 2;
        }
        for (const int note : melody) {
            if (note != Rest) track.Add(start, 3 * beat, 0.36, lead(Pitch(note), 0.7 * beat));
            // Rests advance the time too, so after four entries `start` is at the next bar.
            start += beat;
        }
    }
    return track.Echo(0.75 * beat, 0.25).Normalize(peak);
}

}  // namespace

Catalogue Music() {
    const std::vector<Bar> home = {
        {{50, 57, 62, 66}, {74, Rest, 78, 76}}, {{47, 54, 59, 62}, {74, 71, Rest, 69}},
        {{43, 55, 59, 62}, {71, Rest, 74, 76}}, {{45, 57, 61, 64}, {76, Rest, Rest, Rest}},
        {{50, 57, 62, 66}, {78, 81, 78, 76}},   {{47, 54, 59, 62}, {74, Rest, 78, Rest}},
        {{52, 55, 59, 64}, {76, 74, 71, Rest}}, {{45, 57, 62, 64}, {69, Rest, 73, Rest}},
    };
    const std::vector<Bar> match = {
        {{45, 52, 57, 60}, {76, Rest, Rest, 72}},   {{41, 53, 57, 60}, {Rest, 69, Rest, Rest}},
        {{48, 55, 60, 64}, {67, Rest, 72, Rest}},   {{43, 55, 59, 62}, {74, Rest, Rest, Rest}},
        {{45, 52, 57, 60}, {Rest, 76, 79, Rest}},   {{50, 53, 57, 62}, {74, Rest, Rest, 72}},
        {{41, 53, 57, 60}, {69, Rest, Rest, Rest}}, {{40, 52, 55, 59}, {Rest, 71, Rest, Rest}},
    };
    return {{"music-home", Play(home, 84, Mallet, 0.22)}, {"music-match", Play(match, 68, Bell, 0.14)}};
}

}  // namespace sounds
