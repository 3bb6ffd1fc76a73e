/*
 * Builds the effects as tables from a name to a finished track. Each helper lays signals from the
 * instruments onto a fresh track and normalizes it last, so the gains inside a helper only balance
 * its layers, while the peak passed in sets the final loudness. The tables hold the numbers that
 * tell one sound from the next. Nothing is cached: a call synthesises its whole table again.
 */
#include "apps/sounds/Catalogue.h"
#include "apps/sounds/Instruments.h"

namespace sounds {
namespace {

Track Single(double seconds, double peak, const Signal& signal) {
    return Track(seconds).Add(0, seconds, 1, signal).Normalize(peak);
}

// The track has room for one gap more than the notes need, which leaves a little space for echoes.
// Two notes with a gap and decay of 0.04 make 0.28 s: the last note starts at 0.04 and ends at
// 0.24. Echoes past the end are dropped.
Track Tune(Signal (*instrument)(double, double), const std::vector<int>& notes, double gap, double decay,
           double peak) {
    Track track(gap * static_cast<double>(notes.size()) + decay * 5);
    double start = 0;
    for (const int note : notes) {
        // After five decay times a note is below one hundredth of its level, so ending it there is
        // not heard. Notes overlap when this is longer than the gap.
        track.Add(start, decay * 5, 1, instrument(Pitch(note), decay));
        start += gap;
    }
    return track.Echo(0.09, 0.15).Normalize(peak);
}

// A click with the board's low answer under it.
Track Hit(double hertz, double boardGain, double peak) {
    // The low knock decays more slowly than the click, so it is what remains after the first few
    // milliseconds. A larger boardGain makes the hit sound heavier.
    return Track(0.12)
        .Add(0, 0.12, 1, Knock(hertz, 0.009))
        .Add(0, 0.12, boardGain, Knock(240, 0.022))
        .Normalize(peak);
}

Track Pocket(double hertz) {
    // For 120 Hz the tone drops from 204 to 120 Hz, with knocks at 600, 840 and 900 Hz, each
    // softer than the one before.
    return Track(0.4)
        .Add(0, 0.3, 1, Glide(hertz * 1.7, hertz, 0.055))
        .Add(0, 0.1, 0.35, Knock(hertz * 5, 0.014))
        .Add(0.1, 0.1, 0.2, Knock(hertz * 7, 0.01))
        .Add(0.16, 0.1, 0.08, Knock(hertz * 7.5, 0.01))
        .Normalize(0.6);
}

Track Rattle() {
    Track track(0.6);
    // Gains alternate between two values and pitches cycle through 380, 450 and 520 Hz, so the
    // pattern repeats only after six knocks. The last one ends at 0.52 s, inside the track.
    for (int i = 0; i < 7; ++i) track.Add(i * 0.07, 0.1, i % 2 ? 0.6 : 1, Knock(380 + 70 * (i % 3), 0.016));
    return track.Normalize(0.35);
}

// The two beats sit exactly half a track apart, so the step from the second back to the first,
// across the loop, is as long as the step between them.
Track Metronome(double seconds, const Signal& first, const Signal& second, double peak) {
    return Track(seconds, true)
        .Add(0, seconds / 2, 1, first)
        .Add(seconds / 2, seconds / 2, 0.7, second)
        .Normalize(peak);
}

}  // namespace

// Names must be unique within a table, since a map built from a list keeps one entry per key and
// drops the others silently. Where Rush is used, its length matches that of Single: it is silent
// after its own end, and a shorter track would cut its fade.
Catalogue InterfaceSounds() {
    return {
        {"ui-main", Tune(Mallet, {76, 83}, 0.04, 0.04, 0.3)},
        {"ui-minor", Single(0.15, 0.25, Mallet(Pitch(76), 0.03))},
        {"ui-back", Tune(Mallet, {76, 69}, 0.04, 0.035, 0.25)},
        {"ui-toggle", Single(0.08, 0.25, Knock(1100, 0.01))},
        {"ui-tab", Single(0.15, 0.25, Glide(420, 700, 0.03))},
        {"ui-pop", Single(0.15, 0.3, Glide(300, 1100, 0.025))},
        {"ui-show", Single(0.25, 0.12, Rush(400, 1600, 0.25, 0.6))},
        {"ui-hide", Single(0.22, 0.1, Rush(1400, 350, 0.22, 0.3))},
        {"ui-success", Tune(Mallet, {72, 76, 79, 84}, 0.07, 0.1, 0.35)},
        {"ui-failure", Tune(Pluck, {58, 53}, 0.13, 0.09, 0.35)},
        {"ui-notify", Tune(Bell, {81, 88}, 0.11, 0.14, 0.3)},
        {"ui-message", Tune(Mallet, {84, 88}, 0.06, 0.05, 0.25)},
        {"ui-coins", Tune(Bell, {95, 100, 93, 98, 102, 95, 100}, 0.055, 0.06, 0.28)},
        {"ui-coin-tick", Single(0.12, 0.15, Bell(Pitch(98), 0.025))},
        {"ui-reward", Tune(Bell, {72, 76, 79, 84, 88, 91, 96}, 0.065, 0.22, 0.4)},
        {"ui-box-shake", Rattle()},
        {"ui-search", Metronome(0.5, Mallet(Pitch(72), 0.03), Mallet(Pitch(67), 0.03), 0.15)},
        {"ui-found", Tune(Bell, {74, 78, 81, 86}, 0.08, 0.16, 0.38)},
        {"ui-vip-reveal", Tune(Bell, {79, 83, 86, 91, 95, 98}, 0.09, 0.35, 0.4)},
    };
}

// Numbered names are variants of one sound that differ slightly in pitch, and the hits also in the
// strength of the board.
Catalogue MatchSounds() {
    return {
        {"puck-hit-1", Hit(1750, 0.15, 0.4)},
        {"puck-hit-2", Hit(1930, 0.12, 0.38)},
        {"puck-hit-3", Hit(1620, 0.18, 0.4)},
        {"puck-hit-4", Hit(2080, 0.1, 0.35)},
        {"striker-hit-1", Hit(1280, 0.35, 0.5)},
        {"striker-hit-2", Hit(1400, 0.3, 0.5)},
        {"striker-hit-3", Hit(1190, 0.4, 0.5)},
        {"wall-hit", Hit(620, 0.9, 0.4)},
        {"pocket-1", Pocket(120)},
        {"pocket-2", Pocket(135)},
        {"pocket-3", Pocket(108)},
        {"slide", Single(1.5, 0.12, Rush(1900, 600, 1.5, 0.03))},
        {"powder", Single(0.45, 0.2, Rush(5200, 3200, 0.45, 0.15))},
        {"scored", Tune(Mallet, {79, 86}, 0.07, 0.08, 0.3)},
        {"queen-covered", Tune(Bell, {74, 78, 81, 86, 90}, 0.08, 0.2, 0.4)},
        {"foul", Tune(Pluck, {55, 54, 50}, 0.14, 0.12, 0.4)},
        {"turn", Tune(Mallet, {69, 76}, 0.09, 0.09, 0.25)},
        {"tick", Single(0.08, 0.22, Knock(950, 0.012))},
        {"timer-warning", Metronome(1, Knock(1000, 0.012), Knock(780, 0.012), 0.22)},
        {"time-up", Tune(Pluck, {62, 62, 57}, 0.12, 0.1, 0.35)},
        {"match-start", Tune(Pluck, {62, 69, 74, 78}, 0.1, 0.2, 0.38)},
        {"nemesis", Tune(Pluck, {45, 45, 48, 51}, 0.2, 0.3, 0.45)},
        {"win", Tune(Bell, {67, 72, 76, 79, 76, 79, 84, 88}, 0.12, 0.3, 0.45)},
        {"lose", Tune(Mallet, {69, 65, 62, 57}, 0.24, 0.28, 0.35)},
    };
}

}  // namespace sounds
