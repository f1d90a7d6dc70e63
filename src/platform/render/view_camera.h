#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace crossing::platform {

class Scene;

// What one frame is seen through.
struct ViewCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
};

// The world's numbers read like a left-handed engine's (x right, y up, z forward, a
// positive turn about y is clockwise seen from above), while OpenGL is right-handed and
// looks down -z. So the view mirrors z: the camera's +x is the screen's right, its +z
// points into the screen, and a positive yaw turns the view clockwise seen from above.
glm::mat4 ViewMatrix(glm::vec3 position, const glm::quat& rotation);

// The view through the scene's active camera, thrown about by the scene's camera shake;
// a scene without one (a title card) gets a slow orbit about the origin.
ViewCamera SceneView(Scene& scene, float aspect);

}  // namespace crossing::platform
