#pragma once

#include <glm/glm.hpp>

#include "platform/render/draw_list.h"

namespace crossing::platform {

// A draw list split by how big each instance stands on screen: what is a few pixels across
// shows no more of a round shape than eight sides do, so it is drawn from the coarse meshes.
class DetailSplit {
public:
    // Below this radius in pixels, an instance's bounding sphere is drawn coarse: eight sides in
    // place of twelve then move its outline by under a pixel.
    static constexpr float kCoarseBelowPixels = 10.0f;

    // The list's instances by the radius their bounding sphere stands on a view `heightPixels`
    // tall; one that reaches behind the eye is drawn fine.
    void Split(const DrawList& list, const glm::mat4& viewProjection, float heightPixels);
    const DrawList& Fine() const { return fine_; }
    const DrawList& Coarse() const { return coarse_; }

private:
    DrawList fine_;
    DrawList coarse_;
};

}  // namespace crossing::platform
