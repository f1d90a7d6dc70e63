#pragma once

// An adult walker's capsule; every kind is a share of it in height and in width.
namespace crossing::walker {

inline constexpr float kAdultHeight = 1.75f;
inline constexpr float kAdultRadius = 0.28f;
// Half the width of the plank an adult's body in one piece lies in.
inline constexpr float kAdultPlankHalfWidth = 0.22f;

// A kind's share of an adult's width, read back from its capsule's radius or its plank's
// half width.
constexpr float BuildOf(float capsuleRadius) { return capsuleRadius / kAdultRadius; }
constexpr float BuildOfPlank(float plankHalfWidth) { return plankHalfWidth / kAdultPlankHalfWidth; }

}  // namespace crossing::walker
