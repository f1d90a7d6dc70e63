#pragma once

#include <cstdint>
#include <random>

namespace crossing::platform {

// Seeded uniform numbers, one generator per scene, so the same seed and script
// give the same run.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

private:
    std::mt19937 engine_;
};

}  // namespace crossing::platform
