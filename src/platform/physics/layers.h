#pragma once

#include <cstdint>

namespace crossing::platform {

// Layers are numbered 0 to kLayerCount - 1; an object is on layer 0 unless it says
// otherwise, and the scene gives the others their meaning.
inline constexpr int kLayerCount = 32;

// A set of layers, one bit per layer.
using LayerMask = std::uint32_t;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

}  // namespace crossing::platform
