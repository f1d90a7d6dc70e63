#include "platform/fx/label_stack.h"

namespace crossing::platform {

bool BoxesOverlap(const glm::vec4& a, const glm::vec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

void StackUpward(std::vector<glm::vec4>& boxes, float gap) {
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        // Each lift can only uncover a box already passed, so a few rounds settle it.
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t j = 0; j < i; ++j) {
                if (!BoxesOverlap(boxes[i], boxes[j])) continue;
                const float lift = boxes[i].w - boxes[j].y + gap;
                boxes[i].y -= lift;
                boxes[i].w -= lift;
                moved = true;
            }
        }
    }
}

}  // namespace crossing::platform
