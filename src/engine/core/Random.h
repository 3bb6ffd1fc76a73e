#pragma once

#include <cstdint>

/// The only source of chance in game code, so that a seed repeats a run. Not for secrets.
namespace engine::Random {

void Seed(std::uint64_t seed);
/// From `min` up to but not including `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);
/// From 0 to 1.
float Value();

/// As `Range`, for what is only heard or seen, such as which of a few sounds plays. It has a stream of its
/// own, seeded with the game's, so that how often a sound is chosen (while another still sounds, say, which
/// rests on the clips' lengths) never moves the chance that the game plays by.
int EffectRange(int min, int max);

}  // namespace engine::Random
