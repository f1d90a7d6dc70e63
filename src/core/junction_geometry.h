#pragma once

// Where the junction's road, crossing and pavements lie, for everything that builds, draws
// or looks at them. The road runs along x, the crossing crosses it at x = 0; metres.
namespace crossing::junction {

// Each lane is half of it: traffic towards +x keeps to z < 0 before the mirroring for
// right-hand traffic.
inline constexpr float kLaneEdge = 4.0f;
inline constexpr float kLaneCentre = kLaneEdge * 0.5f;
// The zebra stripes reach this far either side of x = 0.
inline constexpr float kCrossingHalfWidth = 2.5f;
// The pavements run from the lane edge to here, where the walkers who crossed are bound.
inline constexpr float kPavementEdge = 9.0f;

}  // namespace crossing::junction
