#include <gtest/gtest.h>

#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/component_list.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_events.h"

namespace crossing::platform {
namespace {

std::vector<UiRect*> Listed(Scene& scene) { return scene.Shared<ComponentList<UiRect>>().Items(); }

// The rectangles are listed as they are attached and leave when their object is removed,
// not when it is destroyed: until then it is still in the scene, shown or not.
TEST(UiRectList, FollowsAttachAndRemovalOfTheObjectsAndTheirChildren) {
    Scene scene{1, false};
    Object& panel = scene.CreateObject("Panel");
    Object& button = scene.CreateObject("Button", &panel);
    Object& other = scene.CreateObject("Other");
    auto& otherRect = other.AddComponent<UiRect>(glm::vec2(0.0f), glm::vec2(1.0f));
    auto& buttonRect = button.AddComponent<UiRect>(glm::vec2(0.0f), glm::vec2(1.0f));
    auto& panelRect = panel.AddComponent<UiRect>(glm::vec2(0.0f), glm::vec2(1.0f));
    EXPECT_EQ(Listed(scene), (std::vector<UiRect*>{&otherRect, &buttonRect, &panelRect}));

    scene.Destroy(panel);
    EXPECT_EQ(Listed(scene).size(), 3u);
    scene.ProcessRemovals();
    EXPECT_EQ(Listed(scene), (std::vector<UiRect*>{&otherRect}));

    scene.RegisterScene("Next", [](Scene&) {});
    scene.LoadScene("Next");
    scene.ProcessSceneLoad();
    EXPECT_TRUE(Listed(scene).empty());
}

// A screen rebuilt in one frame (the old button removed, a new one made, likely at the
// same address) is a screen just shown: its button ignores a tap until it has settled.
TEST(UiRectList, AWidgetRebuiltInPlaceIsJustShown) {
    Scene scene{1, false};
    Input input;
    UiEvents events{scene};
    int clicks = 0;
    auto makeButton = [&] {
        Object& o = scene.CreateObject("Button");
        o.AddComponent<UiRect>(glm::vec2(640.0f, 360.0f), glm::vec2(200.0f, 100.0f));
        o.AddComponent<Button>().onClick.push_back([&] { ++clicks; });
        return &o;
    };
    auto tap = [&] {
        for (const auto kind : {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerUp}) {
            InputEvent e;
            e.kind = kind;
            e.position = {640.0f, 360.0f};
            input.Queue(e);
        }
        events.Dispatch(input);
    };
    // Steady frames, 30 a second, until the button has settled.
    auto settle = [&] {
        for (int frame = 0; frame < 11; ++frame) {
            ++scene.time.frameCount;
            scene.time.unscaledTime += 1.0 / 30.0;
            events.Dispatch(input);
        }
    };
    Object* button = makeButton();
    events.Dispatch(input);
    settle();
    tap();
    ASSERT_EQ(clicks, 1);

    scene.Destroy(*button);
    scene.ProcessRemovals();
    makeButton();
    tap();
    EXPECT_EQ(clicks, 1) << "the new button appeared in this frame";
    settle();
    tap();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace crossing::platform
