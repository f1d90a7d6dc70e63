#include "platform/ui/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"

namespace crossing::platform {
namespace {

// A corner group (a panel with a label inside), a centred card and a whole-screen panel.
struct Layout {
    Scene scene{1, false};
    Object& panel = Add("Panel", {170, 615}, {320, 180});
    Object& label = Add("Label", {100, 650}, {60, 20}, &panel);
    Object& card = Add("Card", {640, 360}, {400, 200});
    Object& screen = Add("Screen", {640, 360}, {1280, 720});

    Layout() { panel.GetComponent<UiRect>()->anchor = glm::vec2(0.0f, 1.0f); }
    Object& Add(const char* name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr) {
        Object& o = scene.CreateObject(name, parent);
        o.AddComponent<UiRect>(centre, size);
        return o;
    }
};

void ExpectBox(glm::vec4 seen, glm::vec4 expected, const std::string& what) {
    EXPECT_LT(glm::distance(seen, expected), 0.01f)
        << what << ": " << seen.x << " " << seen.y << " " << seen.z << " " << seen.w;
}

TEST(ScreenLayout, EachScreenScalesUniformlyAndKeepsGroupsAtTheirAnchors) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{2560, 1440}, 2.0f}, Case{{800, 600}, 600.0f / 720.0f},
                          Case{{2560, 720}, 1.0f}, Case{{720, 1280}, 1.0f}, Case{{360, 640}, 0.5f}}) {
        Layout l;
        const ScreenLayout layout(c.screen);
        const std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        const float s = c.scale;
        EXPECT_FLOAT_EQ(layout.Scale(), s) << what;
        // The panel keeps 10 and 15 pixels (scaled) to the top left corner; its label moves with it.
        ExpectBox(layout.Box(l.panel), {10 * s, c.screen.y - 195 * s, 330 * s, c.screen.y - 15 * s}, what + " panel");
        ExpectBox(layout.Box(l.label), {70 * s, c.screen.y - 80 * s, 130 * s, c.screen.y - 60 * s}, what + " label");
        // The card stays centred at its own proportions; the whole-screen panel stretches.
        const glm::vec2 mid = c.screen * 0.5f;
        ExpectBox(layout.Box(l.card), {mid.x - 200 * s, mid.y - 100 * s, mid.x + 200 * s, mid.y + 100 * s},
                  what + " card");
        ExpectBox(layout.Box(l.screen), {0, 0, c.screen.x, c.screen.y}, what + " screen");
        for (const Object* o : {&l.label, &l.card, &l.screen}) {
            const glm::vec2 p(321, 654);
            EXPECT_LT(glm::distance(layout.ToReference(*o, layout.ToScreen(*o, p)), p), 0.01f) << what << o->name;
        }
    }
}

// A notch on the left and a home bar at the bottom: the layout fits the rest of the screen,
// only the whole-screen panel reaches under them; insets that would leave less than half the
// screen are taken for a mistake.
TEST(ScreenLayout, ControlsStayInsideTheSafeArea) {
    Layout l;
    const glm::vec2 screen(2532, 1170);
    const ScreenLayout layout(screen, 3.0f, {141, 63, 0, 0});
    const float s = (1170.0f - 63.0f) / 720.0f;
    EXPECT_FLOAT_EQ(layout.Scale(), s);
    ExpectBox(layout.Box(l.panel), {141 + 10 * s, screen.y - 195 * s, 141 + 330 * s, screen.y - 15 * s}, "panel");
    const glm::vec2 mid = glm::vec2(141, 63) + (screen - glm::vec2(141, 63)) * 0.5f;
    ExpectBox(layout.Box(l.card), {mid.x - 200 * s, mid.y - 100 * s, mid.x + 200 * s, mid.y + 100 * s}, "card");
    ExpectBox(layout.Box(l.screen), {0, 0, screen.x, screen.y}, "screen");
    const glm::vec2 p(321, 654);
    EXPECT_LT(glm::distance(layout.ToReference(l.card, layout.ToScreen(l.card, p)), p), 0.01f);

    const ScreenLayout unbelievable(screen, 3.0f, {1500, 0, 0, 0});
    EXPECT_FLOAT_EQ(unbelievable.Scale(), ScreenLayout(screen, 3.0f).Scale());
    ExpectBox(unbelievable.Box(l.panel), ScreenLayout(screen, 3.0f).Box(l.panel), "unbelievable panel");
}

TEST(ScreenLayout, APortraitPlacementMovesItsGroupOnlyOnScreensTallerThanWide) {
    Layout l;
    l.panel.GetComponent<UiRect>()->portrait = UiPortrait{{640, 400}, {0.5f, 0.0f}, 0.5f, std::nullopt};
    // Upright: the panel's centre is 400 layout pixels, at half size 200 screen pixels, above
    // the bottom edge's middle; its label keeps its place in it, at half size too.
    const ScreenLayout upright(glm::vec2(720, 1280));
    ExpectBox(upright.Box(l.panel), {360 - 80, 200 - 45, 360 + 80, 200 + 45}, "upright panel");
    ExpectBox(upright.Box(l.label), {360 - 35 - 15, 217.5f - 5, 360 - 35 + 15, 217.5f + 5}, "its label");
    EXPECT_FLOAT_EQ(upright.ScaleOf(l.label), 0.5f);
    const ScreenLayout wide(glm::vec2(1280, 720));
    ExpectBox(wide.Box(l.panel), {10, 525, 330, 705}, "landscape panel");

    // A size of its own upright reshapes the panel about the same centre, and nothing below it.
    l.panel.GetComponent<UiRect>()->portrait->size = glm::vec2(200, 300);
    ExpectBox(upright.Box(l.panel), {360 - 50, 200 - 75, 360 + 50, 200 + 75}, "reshaped upright");
    ExpectBox(upright.Box(l.label), {360 - 35 - 15, 217.5f - 5, 360 - 35 + 15, 217.5f + 5}, "its label kept");
    ExpectBox(wide.Box(l.panel), {10, 525, 330, 705}, "landscape panel kept");
}

TEST(ScreenLayout, AControlSmallerThanAFingerIsHitWithinFortyEightPixels) {
    Layout l;
    Object& dot = l.Add("Dot", {640, 360}, {20, 100});
    const ScreenLayout layout(glm::vec2(1280, 720));
    ExpectBox(layout.TouchBox(dot), {616, 310, 664, 410}, "grown across, kept along");
    EXPECT_TRUE(BoxContains(layout.TouchBox(dot), {660, 360}));
    EXPECT_FALSE(BoxContains(layout.Box(dot), {660, 360}));
}

}  // namespace
}  // namespace crossing::platform
