#pragma once

#include <cstdint>

namespace crossing::platform {

// The physics layers of the scene; an object's `layer` holds one of them (0 by default).
enum Layer : int {
    kDefaultLayer = 0,
    kGroundLayer = 1,
    kVehicleLayer = 2,
    kPedestrianLayer = 3,
    kVolumeLayer = 4,
    kDebrisLayer = 5,
};

// Layers are numbered 0 to kLayerCount - 1.
inline constexpr int kLayerCount = 32;

// A set of layers, one bit per layer.
using LayerMask = std::uint32_t;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

}  // namespace crossing::platform
