#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/frustum_cull.h"
#include "platform/runtime/object_ref.h"

namespace crossing {

namespace platform {
class Object;
class Scene;
}  // namespace platform

// Turns the scene's objects into primitives, from what they are: pedestrians ("Enemy"),
// vehicles ("Car") with their "wheel" children, dead bodies ("Dead") part by part, the
// signal heads under "Crossroad" (turned to the camera), stop lines, fire, smoke and flying
// fragments, and anything else solid as its collider in grey. Keeps each walker's step
// between frames, and each blast for as long as its smoke lasts, shaking the camera as it goes off.
class ScenePainter {
public:
    // Walkers and vehicles the sight cannot show are left out of the list, walkers still
    // keeping their step.
    void Paint(platform::Scene& scene, platform::DrawList& list, const platform::Sight& sight);

private:
    // What the painter remembers of one object between frames.
    struct Memory {
        platform::ObjectRef object;
        float walkPhase = 0.0f;
        double firstSeen = 0.0;
        long lastFrame = 0;
    };

    // A blast as it is seen after its object: flash, smoke and scorch (its fireball is an
    // effect of its own).
    struct Burst {
        glm::vec3 centre{0.0f};
        double born = 0.0;
        std::uint32_t seed = 0;
    };

    Memory& Remember(const platform::Object& object, double now, long frame);
    void PaintPedestrian(const platform::Object& object, platform::DrawList& list, const platform::Sight& sight,
                         float dt, double now, long frame);
    void NoteBlast(platform::Scene& scene, const platform::Object& object, double now, long frame);
    void PaintBursts(platform::DrawList& list, double now);

    std::unordered_map<std::uint32_t, Memory> memory_;
    std::vector<Burst> bursts_;
    double lastTime_ = 0.0;
};

}  // namespace crossing
