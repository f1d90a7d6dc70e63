#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "signals/signal_control.h"
#include "signals/signal_switch_display.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A controller left at a step with some time gone, as its Start leaves the tables.
struct Controller {
    testing::TestScene t;
    platform::Object& root = t.scene.CreateObject("Crossroad");
    SignalControl& control = root.AddComponent<SignalControl>();

    Controller() { t.Frames(1, 0.0f); }
    const SignalControl& At(int step, float timer, bool pedestriansHeld = false, bool vehiclesHeld = false) {
        control.state = step;
        control.timer = timer;
        control.pedeMode = pedestriansHeld ? SignalControl::kInverted : SignalControl::kNormal;
        control.vehicleMode = vehiclesHeld ? SignalControl::kInverted : SignalControl::kNormal;
        return control;
    }
};

TEST(SignalSwitchDisplay, EachSwitchShowsItsSignalsLightAndTheSecondsLeftInTheStep) {
    Controller c;
    struct Case {
        int step;
        float timer;
        bool held;
        bool pedestrians;
        SwitchLight light;
        int seconds;
    };
    // Steps last 10 (the first one: the scene's delay), 3, 2, 10, 3 and 2 seconds.
    const Case cases[] = {
        {0, 0.0f, false, true, SwitchLight::Go, 10},    {1, 1.5f, false, true, SwitchLight::Go, 2},
        {2, 0.2f, false, true, SwitchLight::Stop, 2},   {2, 0.2f, true, true, SwitchLight::Go, 2},
        {0, 4.0f, false, false, SwitchLight::Stop, 6},  {3, 9.9f, false, false, SwitchLight::Go, 1},
        {4, 0.0f, false, false, SwitchLight::Amber, 3}, {4, 0.0f, true, false, SwitchLight::Go, 3},
        {3, 0.0f, true, false, SwitchLight::Stop, 10},  {5, 2.5f, false, false, SwitchLight::Stop, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "step " << k.step << (k.pedestrians ? " pedestrians" : " vehicles") << (k.held ? " held" : ""));
        const SwitchFace face =
            FaceOf(c.At(k.step, k.timer, k.pedestrians && k.held, !k.pedestrians && k.held), k.pedestrians);
        EXPECT_EQ(face.light, k.light);
        EXPECT_EQ(face.secondsLeft, k.seconds);
        EXPECT_EQ(face.inverted, k.held);
    }
    EXPECT_EQ(FaceOf(c.At(9, 0.0f), true).light, SwitchLight::Stop) << "a step outside the cycle stops";
}

TEST(SignalSwitchDisplay, TheCaptionSaysWhatHoldingOrLettingGoWouldDoAtEachStep) {
    Controller c;
    struct Case {
        int step;
        bool held;
        bool pedestrians;
        const char* turn;
    };
    // Holding turns the signal over: what it would be then is what the caption promises.
    const Case cases[] = {
        {0, false, true, "按住 · 行人停 HOLD: walkers stop"},
        {1, false, true, "按住 · 行人停 HOLD: walkers stop"},
        {2, false, true, "按住 · 行人走 HOLD: walkers go"},
        {5, false, true, "按住 · 行人走 HOLD: walkers go"},
        {0, true, true, "<color=yellow>松开 · 行人走 RELEASE: walkers go</color>"},
        {3, true, true, "<color=yellow>松开 · 行人停 RELEASE: walkers stop</color>"},
        {3, false, false, "按住 · 车辆停 HOLD: cars stop"},
        {4, false, false, "按住 · 车辆走 HOLD: cars go"},
        {0, false, false, "按住 · 车辆走 HOLD: cars go"},
        {1, true, false, "<color=yellow>松开 · 车辆停 RELEASE: cars stop</color>"},
        {3, true, false, "<color=yellow>松开 · 车辆走 RELEASE: cars go</color>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "step " << k.step << (k.pedestrians ? " pedestrians" : " vehicles") << (k.held ? " held" : ""));
        const SwitchFace face =
            FaceOf(c.At(k.step, 0.0f, k.pedestrians && k.held, !k.pedestrians && k.held), k.pedestrians);
        const std::string caption = SwitchCaption("Walk", face, k.pedestrians);
        EXPECT_EQ(caption.rfind("Walk\n", 0), 0u) << caption;
        EXPECT_EQ(caption.substr(caption.rfind('\n') + 1), k.turn);
    }
    // The light reads without its colour.
    EXPECT_NE(SwitchCaption("Walk", {SwitchLight::Go, 7, false}, true).find("▶ GO</color>  7s"), std::string::npos);
    EXPECT_NE(SwitchCaption("Walk", {SwitchLight::Stop, 3, true}, true).find("■ STOP"), std::string::npos);
    EXPECT_NE(SwitchCaption("Traffic", {SwitchLight::Amber, 1, false}, false).find("◆ WAIT"), std::string::npos);

    // Each light has its own colour, and holding the switch makes it plainly brighter.
    const glm::vec4 goColour = SwitchColour({SwitchLight::Go, 0, false});
    EXPECT_GT(goColour.g, goColour.r);
    const glm::vec4 stopColour = SwitchColour({SwitchLight::Stop, 0, false});
    EXPECT_GT(stopColour.r, stopColour.g);
    const glm::vec4 heldColour = SwitchColour({SwitchLight::Go, 0, true});
    EXPECT_GT(heldColour.g, goColour.g + 0.1f);
}

TEST(SignalSwitchDisplay, TheBlinkingStepHasALookOfItsOwnOnTheWalkersSwitchOnly) {
    Controller c;
    const SwitchFace blink = FaceOf(c.At(1, 0.5f), true);
    EXPECT_TRUE(blink.blinking);
    const std::string caption = SwitchCaption("Walk", blink, true);
    EXPECT_NE(caption.find("闪 · 跑 BLINK: waiting walkers run</color>  3s"), std::string::npos) << caption;
    EXPECT_EQ(caption.find("GO"), std::string::npos) << caption;
    const glm::vec4 colour = SwitchColour(blink), go = SwitchColour(FaceOf(c.At(0, 0.5f), true));
    EXPECT_GT(glm::length(glm::vec3(colour - go)), 0.2f) << "not the green step's colour";
    EXPECT_GT(colour.b, colour.r);
    // Held, the walkers stop and do not run: no blink. Nor does the vehicles' switch blink.
    EXPECT_FALSE(FaceOf(c.At(1, 0.5f, true), true).blinking);
    EXPECT_FALSE(FaceOf(c.At(1, 0.5f), false).blinking);
    EXPECT_FALSE(FaceOf(c.At(0, 0.5f), true).blinking);
}

TEST(SignalSwitchDisplay, WritesTheFaceOnItsSwitchKeepingTheSwitchesName) {
    Controller c;
    platform::Object& button = c.t.scene.CreateObject("VehicleSwitch");
    auto& text = button.AddComponent<platform::Text>("Traffic");
    auto& image = button.AddComponent<platform::Image>();
    auto& display = button.AddComponent<SignalSwitchDisplay>();
    display.crossroad = c.root.Ref();
    display.pedestrians = false;
    c.t.Frames(1, 0.0f);
    EXPECT_EQ(text.text, SwitchCaption("Traffic", FaceOf(c.control, false), false));
    EXPECT_EQ(image.color, SwitchColour(FaceOf(c.control, false)));
    c.control.ForceVehicleSignalOn();
    c.t.Frames(1, 0.0f);
    EXPECT_EQ(text.text, SwitchCaption("Traffic", {SwitchLight::Go, 10, true, false, false}, false));
}

}  // namespace
}  // namespace crossing
