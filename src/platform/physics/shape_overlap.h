#pragma once

class btCollisionShape;
class btTransform;

namespace crossing::platform {

// Whether two shapes placed in the world overlap, with no contact point and no depth: the
// answer Bullet's contact generation gives for "a point at distance <= 0". Boxes against
// boxes are sharp, as Bullet's box-box test takes them; every other convex pair is its core
// grown by the margins, and the ground plane meets what reaches below it.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb);

}  // namespace crossing::platform
