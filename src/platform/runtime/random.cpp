#include "platform/runtime/random.h"

namespace crossing::platform {

float Random::Value() {
    // 24 bits fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(engine_() >> 8) / static_cast<float>(1u << 24);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(engine_() % span);
}

}  // namespace crossing::platform
