/*
 * Draws numbers from two separate generators, one for the game and one for effects, each seeded
 * from the system's random device on first use. Seed resets both from one number, so it must come
 * before the draws that are meant to repeat.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

std::mt19937_64& EffectGenerator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

/// Keeps the effects' stream apart from the game's for the same seed.
constexpr std::uint64_t EffectSalt = 0x9e3779b97f4a7c15;

}  // namespace

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
    EffectGenerator().seed(seed ^ EffectSalt);
}

int Range(int min, int max) {
    // The distribution includes both ends, hence max - 1: 0 and 3 give 0, 1 or 2.
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(Generator());
}

int EffectRange(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(EffectGenerator());
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

float Value() {
    return std::uniform_real_distribution<float>()(Generator());
}

}  // namespace engine::Random
