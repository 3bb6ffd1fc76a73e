#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Range(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(Generator());
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

float Value() {
    return std::uniform_real_distribution<float>()(Generator());
}

}  // namespace engine::Random
