#if defined(CROSSING_HAVE_WINDOW)

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/view_camera.h"
#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {
namespace {

// Where a world point lands on screen: x right, y up, both -1 to 1.
glm::vec2 OnScreen(const ViewCamera& view, glm::vec3 world) {
    const glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1.0f);
    return glm::vec2(clip) / clip.w;
}

TEST(ViewCamera, SeesAlongItsForwardWithItsRightOnTheRight) {
    const glm::mat4 view = ViewMatrix(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 ahead(view * glm::vec4(0.0f, 0.0f, 5.0f, 1.0f));
    EXPECT_LT(ahead.z, 0.0f);  // OpenGL looks down -z
    EXPECT_GT(glm::vec3(view * glm::vec4(1.0f, 0.0f, 5.0f, 1.0f)).x, 0.0f);
    EXPECT_GT(glm::vec3(view * glm::vec4(0.0f, 1.0f, 5.0f, 1.0f)).y, 0.0f);
}

TEST(ViewCamera, APositiveYawTurnsTheViewClockwiseSeenFromAbove) {
    Scene scene(1, false);
    Object& camera = scene.CreateObject("MainCamera");
    camera.AddComponent<Camera>(60.0f);
    // High above the origin, looking straight down.
    camera.transform.localPosition = {0.0f, 50.0f, 0.0f};
    camera.transform.localRotation = FromEulerDegrees({90.0f, 0.0f, 0.0f});
    const ViewCamera view = SceneView(scene, 1.0f);

    const glm::vec2 north = OnScreen(view, {0.0f, 0.0f, 10.0f});
    const glm::vec3 turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::vec3(0.0f, 0.0f, 10.0f);
    const glm::vec2 east = OnScreen(view, turned);
    // +z is up the screen; a quarter turn takes it to the right: clockwise.
    EXPECT_GT(north.y, 0.5f * std::abs(north.x));
    EXPECT_GT(east.x, 0.5f * std::abs(east.y));
    EXPECT_LT(north.x * east.y - north.y * east.x, 0.0f);
}

TEST(ViewCamera, UsesTheFirstEnabledCameraOnAShownObjectAndOrbitsWithoutOne) {
    Scene scene(1, false);
    const ViewCamera none = SceneView(scene, 16.0f / 9.0f);
    EXPECT_GT(none.position.y, 5.0f);

    // Passed over: a disabled camera, and a camera on a hidden object.
    scene.CreateObject("Spare").AddComponent<Camera>(90.0f).enabled = false;
    Object& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<Camera>(90.0f);
    hidden.SetActive(false);
    Object& camera = scene.CreateObject("Lens");
    camera.transform.localPosition = {1.0f, 2.0f, 3.0f};
    auto& lens = camera.AddComponent<Camera>(30.0f);
    scene.CreateObject("Later").AddComponent<Camera>(90.0f);
    EXPECT_EQ(SceneView(scene, 1.0f).position, glm::vec3(1.0f, 2.0f, 3.0f));
    const ViewCamera narrow = SceneView(scene, 1.0f);
    lens.fieldOfView = 60.0f;
    const ViewCamera wide = SceneView(scene, 1.0f);
    EXPECT_GT(narrow.projection[1][1], wide.projection[1][1]);
    // A zoom pushed past its end still gives a usable view.
    lens.fieldOfView = 400.0f;
    EXPECT_TRUE(std::isfinite(SceneView(scene, 1.0f).projection[1][1]));
}

}  // namespace
}  // namespace crossing::platform

#endif
