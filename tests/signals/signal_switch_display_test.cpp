/*
 * Pins down what the pedestrian switch and the vehicle switch show at each step of the signal
 * cycle. FaceOf reads the controller into a small face (light, seconds left, held, blinking), and
 * SwitchCaption, TurnLine and SwitchColour turn that face into text and colour, so most checks
 * need no component at all. Two tests put SignalSwitchDisplay on an object to see those results
 * reach its Text and Image frame by frame. Another runs a real guard and walkers to confirm that
 * what the captions promise is what the walkers do.
 */
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "platform/ui/text.h"
#include "signals/guarded_walker.h"
#include "signals/signal_control.h"
#include "signals/signal_switch_display.h"
#include "signals/signal_trigger1.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A controller left at a step with some time gone, as its Start leaves the tables.
struct Controller {
    testing::TestScene t;
    platform::Object& root = t.scene.CreateObject("Crossroad");
    SignalControl& control = root.AddComponent<SignalControl>();

    // A frame of zero length runs Start without using up any of step 0.
    Controller() { t.Frames(1, 0.0f); }
    // Writes the step, timer and both modes straight into the controller, passing through no step
    // change, so no guard is told. Every call sets all four values, so nothing leaks from one case
    // to the next. It returns the same controller each time: a face has to be taken before the
    // next call.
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
        // Applies to the switch being looked at; the other one stays free in this table.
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
    // Seconds are the time left rounded up and never below zero. Step 1 at 1.5 has 3 - 1.5 = 1.5
    // left and shows 2; step 3 at 9.9 has 0.1 left and shows 1; step 5 at 2.5 is half a second
    // past its 2 and shows 0.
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

// Strips colour tags so captions can be compared as bare words. Each pass removes one tag, an
// opening one if there is any, otherwise a closing one: "<color=yellow>GO</color>" loses 14
// characters, then 8, and leaves "GO". Every tag must have its '>', because the erased length is
// measured up to it.
std::string Plain(std::string text) {
    for (std::size_t at;
         (at = text.find("<color")) != std::string::npos || (at = text.find("</color>")) != std::string::npos;)
        text.erase(at, text.find('>', at) + 1 - at);
    return text;
}

TEST(SignalSwitchDisplay, TheCaptionSaysWhatHoldingOrLettingGoWouldDoAtEachStepOfBothSwitches) {
    Controller c;
    struct Case {
        int step;
        bool pedestrians;
        bool held;
        // The other switch held too.
        bool otherHeld;
        // Start of the caption's second line, before the seconds.
        const char* light;
        // The caption's last line, written without its colour tags.
        const char* turn;
        bool blink;
    };
    // Holding turns the signal over: what it would be then is what the caption promises. In
    // the blinking step both switches blink; letting go of the walk switch sends the waiting
    // walkers running, and while they run the free vehicle switch's line names them.
    const Case cases[] = {
        {0, true, false, false, "▶ GO", "按住 · 行人停 HOLD: walkers stop", false},
        {0, true, true, false, "■ STOP", "松开 · 行人走 RELEASE: walkers go", false},
        {1, true, false, false, "闪 · 跑 BLINK: waiting walkers run", "按住 · 行人停 HOLD: walkers stop", true},
        {1, true, true, false, "■ STOP", "松开 · 行人跑 RELEASE: waiting walkers run ×2", true},
        {1, true, true, true, "■ STOP", "松开 · 行人跑 RELEASE: waiting walkers run ×2", true},
        {2, true, false, false, "■ STOP", "按住 · 行人走 HOLD: walkers go", false},
        {2, true, true, false, "▶ GO", "松开 · 行人停 RELEASE: walkers stop", false},
        {3, true, false, false, "■ STOP", "按住 · 行人走 HOLD: walkers go", false},
        {3, true, true, true, "▶ GO", "松开 · 行人停 RELEASE: walkers stop", false},
        {4, true, false, false, "■ STOP", "按住 · 行人走 HOLD: walkers go", false},
        {4, true, true, false, "▶ GO", "松开 · 行人停 RELEASE: walkers stop", false},
        {5, true, false, false, "■ STOP", "按住 · 行人走 HOLD: walkers go", false},
        {5, true, true, false, "▶ GO", "松开 · 行人停 RELEASE: walkers stop", false},
        {0, false, false, false, "■ STOP", "按住 · 车辆走 HOLD: cars go", false},
        {0, false, true, false, "▶ GO", "松开 · 车辆停 RELEASE: cars stop", false},
        {1, false, false, false, "■ STOP", "按住 · 车辆走 HOLD: cars go into the runners", true},
        {1, false, true, false, "▶ GO", "松开 · 车辆停 RELEASE: cars stop", true},
        // The walk switch held: nobody runs, so the cars' lines are the plain ones.
        {1, false, false, true, "■ STOP", "按住 · 车辆走 HOLD: cars go", true},
        {1, false, true, true, "▶ GO", "松开 · 车辆停 RELEASE: cars stop", true},
        {2, false, false, false, "■ STOP", "按住 · 车辆走 HOLD: cars go", false},
        {2, false, true, false, "▶ GO", "松开 · 车辆停 RELEASE: cars stop", false},
        {3, false, false, false, "▶ GO", "按住 · 车辆停 HOLD: cars stop", false},
        {3, false, true, true, "■ STOP", "松开 · 车辆走 RELEASE: cars go", false},
        {4, false, false, false, "◆ WAIT", "按住 · 车辆走 HOLD: cars go", false},
        {4, false, true, false, "▶ GO", "松开 · 车辆停 RELEASE: cars stop", false},
        {5, false, false, false, "■ STOP", "按住 · 车辆走 HOLD: cars go", false},
        {5, false, true, false, "▶ GO", "松开 · 车辆停 RELEASE: cars stop", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << k.step << (k.pedestrians ? " walk" : " traffic")
                                          << (k.held ? " held" : " free") << (k.otherHeld ? ", other held" : ""));
        // The table speaks of the switch shown and the other one, while the controller wants walk
        // and cars. The row {1, false, false, true} is the vehicle switch, free, with the other
        // held, so it becomes walkHeld true and carsHeld false.
        const bool walkHeld = k.pedestrians ? k.held : k.otherHeld, carsHeld = k.pedestrians ? k.otherHeld : k.held;
        const SwitchFace face = FaceOf(c.At(k.step, 0.0f, walkHeld, carsHeld), k.pedestrians);
        const std::string caption = SwitchCaption("Walk", face, k.pedestrians);
        // Borrowed from the face because the numbers have their own test above; here only their
        // place in the caption matters.
        const int seconds = face.secondsLeft;
        EXPECT_EQ(Plain(caption), std::string("Walk\n") + k.light + "  " + std::to_string(seconds) + "s\n" + k.turn);
        EXPECT_EQ(face.blinking, k.blink);
        // A held switch's line stands out, and a line naming the runners is in the blink's colour.
        const std::string turn = TurnLine(face, k.pedestrians);
        // " run" matches both "walkers run" and "the runners", and it is asked before held. So in
        // step 1 the held walk switch, whose line says the walkers will run, expects the blink's
        // colour and not yellow. Calling rfind from position 0 is a starts-with test; a free
        // switch's ordinary line must carry no tag at all.
        if (std::string(k.turn).find(" run") != std::string::npos)
            EXPECT_EQ(turn.rfind("<color=#7CF4FF>", 0), 0u) << turn;
        else if (k.held)
            EXPECT_EQ(turn.rfind("<color=yellow>", 0), 0u) << turn;
        else
            EXPECT_EQ(turn, k.turn);
    }

    // Each light has its own colour, and holding the switch makes it plainly brighter.
    const glm::vec4 goColour = SwitchColour({SwitchLight::Go, 0, false});
    EXPECT_GT(goColour.g, goColour.r);
    const glm::vec4 stopColour = SwitchColour({SwitchLight::Stop, 0, false});
    EXPECT_GT(stopColour.r, stopColour.g);
    const glm::vec4 heldColour = SwitchColour({SwitchLight::Go, 0, true});
    // The margin of 0.1 demands a difference a player can see, not just a rounding step.
    EXPECT_GT(heldColour.g, goColour.g + 0.1f);
}

TEST(SignalSwitchDisplay, TheBlinkingStepHasALookOfItsOwnOnBothSwitchesHeldOrFree) {
    Controller c;
    // Both references come from the walk switch at step 0, free for green and held for red, with
    // the same timer of 0.5 as the blinking cases, so elapsed time cannot account for a
    // difference.
    const glm::vec4 green = SwitchColour(FaceOf(c.At(0, 0.5f), true));
    const glm::vec4 red = SwitchColour(FaceOf(c.At(0, 0.5f, true), true));
    for (const bool pedestrians : {true, false})
        for (const bool held : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (pedestrians ? "walk" : "traffic") << (held ? " held" : " free"));
            const glm::vec4 colour =
                SwitchColour(FaceOf(c.At(1, 0.5f, pedestrians && held, !pedestrians && held), pedestrians));
            // Distance over red, green and blue only; the vec3 conversion drops alpha, so a mere
            // change of transparency would not pass.
            EXPECT_GT(glm::length(glm::vec3(colour - green)), 0.2f) << "not the green step's colour";
            EXPECT_GT(glm::length(glm::vec3(colour - red)), 0.2f) << "not a stop colour";
            EXPECT_GT(colour.b, colour.r);
        }
    // Searched in the raw caption, tags included: the light's colour closes before the seconds.
    // With 0.5 of step 1's 3 seconds gone, 2.5 remain and show as 3s.
    EXPECT_NE(
        SwitchCaption("Walk", FaceOf(c.At(1, 0.5f), true), true).find("闪 · 跑 BLINK: waiting walkers run</color>  3s"),
        std::string::npos);

    // On the switch itself the blinking step pulses, held or free.
    platform::Object& button = c.t.scene.CreateObject("PedestrianSwitch");
    button.AddComponent<platform::Text>("Walk");
    auto& image = button.AddComponent<platform::Image>();
    button.AddComponent<SignalSwitchDisplay>().crossroad = c.root.Ref();
    c.t.Frames(1, 0.0f);
    for (const bool held : {false, true}) {
        c.At(1, 0.5f, held);
        c.t.Frames(1, 0.1f);
        const glm::vec4 first = image.color;
        // Back to the same starting point, this time for two frames instead of one, so the two
        // colours are sampled a tenth of a second apart. Both samples lie well inside the 3 second
        // step, which rules out a step change as the cause.
        c.At(1, 0.5f, held);
        c.t.Frames(2, 0.1f);
        EXPECT_GT(glm::length(glm::vec3(first - image.color)), 0.1f) << (held ? "held" : "free");
    }
}

// The blinking step's lines as the walkers at the kerb live them: one waits, held back.
TEST(SignalSwitchDisplay, TheBlinksLinesTellWhatTheWaitingWalkersDo) {
    Controller c;
    platform::Object& guardObject = c.t.scene.CreateObject(names::kSignalForPedestrian1, &c.root);
    SignalTrigger1& guard = guardObject.AddComponent<SignalTrigger1>();
    platform::Object& waiting = c.t.scene.CreateObject("Waiting");
    GuardedWalker& walker = waiting.AddComponent<GuardedWalker>();
    // Listed by hand, so the walker needs no collider and no entry event for the guard to control
    // it.
    guard.inTrigger.push_back(waiting.Ref());
    c.control.signalTrigger1 = guardObject.Ref();
    c.t.Frames(1, 0.0f);

    // Held through the walkers' green, then into the blink: it waits.
    c.control.ForcePedestrianSignalOn();
    // Just over the first step's length, enough to cross into step 1 and stay there. The step
    // change goes through the controller's own Update here, not through At, because the guard has
    // to be told.
    c.control.Update(c.control.waitingTime[0] + 0.01f);
    ASSERT_EQ(c.control.state, 1);
    EXPECT_TRUE(walker.isBreaking);
    EXPECT_FALSE(walker.isAction);
    // "RELEASE: waiting walkers run": let go, and it runs (a runner ignores the stop order).
    c.control.ForcePedestrianSignalOff();
    EXPECT_TRUE(walker.isAction);
    // "HOLD: walkers stop" in the blink stops one who comes to the kerb now; one already
    // running runs on.
    c.control.ForcePedestrianSignalOn();
    EXPECT_TRUE(walker.isAction);
    GuardedWalker& late = c.t.scene.CreateObject("Late").AddComponent<GuardedWalker>();
    // Applies the signal to this one walker without listing it. It has not started running, so the
    // stop order holds it, unlike the first walker, whose run flag survives the same hold.
    guard.SingleControl(late.GetObject());
    EXPECT_TRUE(late.isBreaking);
    EXPECT_FALSE(late.isAction);
}

TEST(SignalSwitchDisplay, WritesTheFaceOnItsSwitchKeepingTheSwitchesName) {
    Controller c;
    platform::Object& button = c.t.scene.CreateObject("VehicleSwitch");
    // The starting text is the switch's name, which the display has to carry into each caption it
    // writes over it.
    auto& text = button.AddComponent<platform::Text>("Traffic");
    auto& image = button.AddComponent<platform::Image>();
    auto& display = button.AddComponent<SignalSwitchDisplay>();
    display.crossroad = c.root.Ref();
    display.pedestrians = false;
    c.t.Frames(1, 0.0f);
    // Expected values come from the same functions the display relies on, so this checks the
    // wiring; the wording is covered above.
    EXPECT_EQ(text.text, SwitchCaption("Traffic", FaceOf(c.control, false), false));
    EXPECT_EQ(image.color, SwitchColour(FaceOf(c.control, false)));
    c.control.ForceVehicleSignalOn();
    c.t.Frames(1, 0.0f);
    // The second frame shows that the name is not read back from the caption already written,
    // which would nest one caption inside the next. Holding the vehicle switch in step 0 turns its
    // Stop into Go, and the full 10 seconds remain because both frames had zero length.
    EXPECT_EQ(text.text, SwitchCaption("Traffic", {SwitchLight::Go, 10, true, false, false}, false));
}

}  // namespace
}  // namespace crossing
