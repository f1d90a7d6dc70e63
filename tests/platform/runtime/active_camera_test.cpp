#include "platform/runtime/active_camera.h"

#include <gtest/gtest.h>

#include "platform/runtime/camera.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {
namespace {

// The view passes to the next camera when the one in use is removed, and none is left
// once the scene that held them is replaced.
TEST(ActiveCamera, PassesOnWhenTheCameraInUseIsRemoved) {
    Scene scene{1, false};
    EXPECT_EQ(ActiveCamera(scene), nullptr);
    Object& first = scene.CreateObject("First");
    const Camera& lens = first.AddComponent<Camera>(30.0f);
    const Camera& spare = scene.CreateObject("Spare").AddComponent<Camera>(90.0f);
    EXPECT_EQ(ActiveCamera(scene), &lens);

    scene.Destroy(first);
    EXPECT_EQ(ActiveCamera(scene), &lens) << "still there until the removals run";
    scene.ProcessRemovals();
    EXPECT_EQ(ActiveCamera(scene), &spare);

    scene.RegisterScene("Empty", [](Scene&) {});
    scene.LoadScene("Empty");
    scene.ProcessSceneLoad();
    EXPECT_EQ(ActiveCamera(scene), nullptr);
}

}  // namespace
}  // namespace crossing::platform
