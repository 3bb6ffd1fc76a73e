#pragma once

#include "apps/sounds/Track.h"

namespace sounds {

/// The frequency of a MIDI note: 60 is middle C.
double Pitch(int note);

// `decay` is the time, in seconds, in which a sound falls to about a third.

/// A struck piece of wood.
Signal Knock(double hertz, double decay);
/// A soft mallet on a bar.
Signal Mallet(double hertz, double decay);
Signal Bell(double hertz, double decay);
Signal Pluck(double hertz, double decay);
/// A warm tone that swells and fades over `seconds`.
Signal Pad(double hertz, double seconds);
/// A pure tone that glides between two frequencies as it dies away.
Signal Glide(double fromHertz, double toHertz, double decay);
/// Noise in a band that moves over `seconds`, loudest after the share `swell` of them.
Signal Rush(double fromHertz, double toHertz, double seconds, double swell);

}  // namespace sounds
