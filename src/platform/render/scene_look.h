#pragma once

#include <optional>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/frustum_cull.h"
#include "platform/render/mesh_data.h"
#include "platform/render/occluders.h"

namespace crossing::platform {

class Scene;

// What a game looks like to the renderer: its still scenery, built once, and each frame's
// moving objects as primitives. The game fills it in; the renderer knows nothing else of it.
class SceneLook {
public:
    virtual ~SceneLook() = default;

    // The part of the world that never moves, in world coordinates.
    virtual MeshData Scenery() const = 0;
    // Still pieces that may stand between the camera and what it looks at (buildings,
    // trees); each is drawn see-through while it does.
    virtual std::vector<MeshData> Props() const { return {}; }
    // A flat rectangle of solid ground under the scenery (its height `lo.y`), or none: where
    // it fills the view, no sky is drawn behind it.
    virtual std::optional<Bounds> Ground() const { return std::nullopt; }
    // Adds this frame's objects to the list (the list is cleared before); what the sight
    // cannot show may be left out.
    virtual void Paint(Scene& scene, DrawList& list, const Sight& sight) = 0;
};

}  // namespace crossing::platform
