/*
 * Walks two hierarchies together and copies local position and rotation, not scale. Children are
 * paired by name, so an unmatched one is skipped with everything below it.
 */
#include "pedestrians/pose_copy.h"

#include "platform/runtime/object.h"

namespace crossing {

void CopyTransformRecursively(const platform::Object& src, platform::Object& dst) {
    dst.transform.localPosition = src.transform.localPosition;
    dst.transform.localRotation = src.transform.localRotation;
    for (const platform::Object* child : src.transform.Children()) {
        for (platform::Object* candidate : dst.transform.Children()) {
            if (candidate->name == child->name) {
                CopyTransformRecursively(*child, *candidate);
                // Among siblings sharing a name, the first is posed.
                break;
            }
        }
    }
}

}  // namespace crossing
