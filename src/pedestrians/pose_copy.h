#pragma once

namespace crossing::platform {
class Object;
}

namespace crossing {

// Gives dst the local position and rotation of src, then does the same for every child
// of src that has a namesake among dst's children; children without one are skipped
// together with everything below them.
void CopyTransformRecursively(const platform::Object& src, platform::Object& dst);

}  // namespace crossing
