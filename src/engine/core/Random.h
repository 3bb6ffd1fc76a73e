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

}  // namespace engine::Random
