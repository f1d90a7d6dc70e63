#pragma once

#include "looks/scene_painter.h"
#include "platform/render/scene_look.h"

namespace crossing {

// What the game looks like to the renderer: the junction's scenery and the painted objects.
class JunctionLook final : public platform::SceneLook {
public:
    platform::MeshData Scenery() const override;
    std::vector<platform::MeshData> Props() const override;
    std::optional<platform::Bounds> Ground() const override;
    void Paint(platform::Scene& scene, platform::DrawList& list, const platform::Sight& sight) override {
        painter_.Paint(scene, list, sight);
    }

private:
    ScenePainter painter_;
};

}  // namespace crossing
