/*
 * Runs SignalControl and checks its step cycle, the parameters it sets on the lamps and the flags
 * that reach pedestrians through the two guards. Crossroads puts one pedestrian into each guard's
 * list, so a step change or a pedestrian switch travels from the controller through the guards to
 * the walkers' isAction and isBreaking. The creation frame has no length, so a test begins at step
 * 0 with the timer at 0. From there the cycle moves on through FinishStep, direct Update calls or
 * frames that carry time.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/anim/animator.h"
#include "signals/signal_control.h"
#include "signals/signal_trigger1.h"
#include "signals/signal_trigger2.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// The crossroads with two lamps (one hidden), both guards, and one still pedestrian held
// by each guard.
struct Crossroads {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    platform::Object& root = scene.CreateObject(names::kCrossroad);
    SignalControl& signal = root.AddComponent<SignalControl>();
    platform::Animator& rootLamp = root.AddComponent<platform::Animator>();
    platform::Object& lampObject = scene.CreateObject("PedestrianLamp", &root);
    platform::Animator& lamp = lampObject.AddComponent<platform::Animator>();
    platform::Object& hiddenLampObject = scene.CreateObject("SpareLamp", &root);
    platform::Animator& hiddenLamp = hiddenLampObject.AddComponent<platform::Animator>();
    platform::Object& guard1Object = scene.CreateObject(names::kSignalForPedestrian1, &root);
    SignalTrigger1& guard1 = guard1Object.AddComponent<SignalTrigger1>();
    platform::Object& guard2Object = scene.CreateObject(names::kSignalForPedestrian2, &root);
    SignalTrigger2& guard2 = guard2Object.AddComponent<SignalTrigger2>();
    EnemyMove1& south = Held(guard1, "South");
    EnemyMove1& north = Held(guard2, "North");

    explicit Crossroads(int delay = 10) {
        // Both settings must come before the creation frame: the delay becomes the length of the
        // first step, and the lamps are collected during that frame.
        signal.delay = delay;
        hiddenLampObject.SetActive(false);
        // A frame of no time runs the creation and no step of the cycle.
        t.Frames(1, 0.0f);
    }

    // Runs the cycle through whole steps: each lasts its time and changes on the next bit.
    void FinishStep() {
        // The first call brings the timer exactly to the step's time, which does not change the
        // step yet. With a delay of 10 and the timer at 0 that is Update(10), and the extra 0.001
        // then moves step 0 to step 1.
        signal.Update(signal.waitingTime[signal.state] - signal.timer);
        signal.Update(0.001f);
    }

private:
    // Puts the walker straight into the guard's list without OnTriggerEnter, so no signal rule has
    // touched its flags yet. The walker is disabled, which leaves the guards as the ones to change
    // them.
    EnemyMove1& Held(SignalTrigger& guard, const char* name) {
        platform::Object& o = scene.CreateObject(name);
        o.tag = names::kEnemyTag;
        auto& walker = o.AddComponent<EnemyMove1>();
        walker.enabled = false;
        guard.inTrigger.push_back(o.Ref());
        return walker;
    }
};

TEST(SignalControl, BuildsTheGoTablesWithInvertedRowsAsExactNegations) {
    Crossroads c;
    using Row = std::array<bool, 6>;
    // Index 0 is the normal row and index 1 the inverted one. Normally pedestrians go in steps 0
    // and 1 and vehicles in step 3, so in steps 2, 4 and 5 neither may go.
    EXPECT_EQ(c.signal.pedestrianGo[0], (Row{true, true, false, false, false, false}));
    EXPECT_EQ(c.signal.vehicleGo[0], (Row{false, false, false, true, false, false}));
    for (int step = 0; step < 6; ++step) {
        EXPECT_NE(c.signal.pedestrianGo[1][step], c.signal.pedestrianGo[0][step]) << step;
        EXPECT_NE(c.signal.vehicleGo[1][step], c.signal.vehicleGo[0][step]) << step;
    }
    EXPECT_EQ(c.signal.signalTrigger1, c.guard1Object.Ref());
    EXPECT_EQ(c.signal.signalTrigger2, c.guard2Object.Ref());
}

TEST(SignalControl, FirstStepLastsTheDelayThenTheCycleRunsItsOwnTimes) {
    Crossroads c(25);
    // The delay of 25 replaces the time of step 0 on the first pass only; from the seventh entry
    // on, step 0 lasts 10. Thirteen entries cover two whole cycles and the start of a third.
    const std::vector<float> expected{25, 3, 2, 10, 3, 2, 10, 3, 2, 10, 3, 2, 10};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int step = static_cast<int>(i % 6);
        ASSERT_EQ(c.signal.state, step) << "pass " << i;
        c.signal.Update(expected[i]);
        EXPECT_EQ(c.signal.state, step) << "a timer equal to the step's time waits for one more frame, pass " << i;
        c.signal.Update(0.001f);
        EXPECT_EQ(c.signal.state, (step + 1) % 6) << "pass " << i;
        EXPECT_EQ(c.signal.timer, 0.0f) << "the overrun of the frame is dropped";
    }
}

TEST(SignalControl, ZeroDelayChangesOnTheFirstFrameWithTime) {
    Crossroads c(0);
    // Even with a delay of 0 the timer has to pass the step's time, and 0 does not pass 0.
    c.t.Frames(3, 0.0f);
    EXPECT_EQ(c.signal.state, 0);
    c.t.Frames(1);
    EXPECT_EQ(c.signal.state, 1);
    // By now the delay has been replaced by the regular time for the later passes.
    EXPECT_EQ(c.signal.waitingTime[0], 10.0f);
}

TEST(SignalControl, PublishesTheStepToEveryShownLamp) {
    Crossroads c;
    // 9 is no step of the cycle, so reading 0 afterwards proves that ChangeSignal wrote the value.
    c.rootLamp.SetInteger("State", 9);
    c.lamp.SetInteger("State", 9);
    c.signal.ChangeSignal();
    EXPECT_EQ(c.rootLamp.GetInteger("State"), 0);
    c.FinishStep();
    c.FinishStep();
    EXPECT_EQ(c.rootLamp.GetInteger("State"), 2);
    EXPECT_EQ(c.lamp.GetInteger("State"), 2);
    EXPECT_TRUE(c.hiddenLamp.Parameters().empty()) << "a lamp hidden at creation is not collected";
}

TEST(SignalControl, StepChangesMakeBothGuardsReapplyTheTable) {
    Crossroads c;
    c.FinishStep();
    EXPECT_TRUE(c.south.isAction) << "step 1 sends the waiting pedestrians running";
    EXPECT_TRUE(c.north.isAction);
    c.FinishStep();
    EXPECT_TRUE(c.south.isBreaking);
    EXPECT_TRUE(c.north.isBreaking);
}

TEST(SignalControl, PedestrianSwitchReappliesAtOnceAndNeverSendsRunning) {
    Crossroads c;
    c.signal.ForcePedestrianSignalOn();
    EXPECT_EQ(c.signal.pedeMode, 1);
    EXPECT_TRUE(c.lamp.GetBool("Pede"));
    EXPECT_TRUE(c.south.isBreaking) << "inverting during step 0 stops the waiting pedestrians at once";
    EXPECT_TRUE(c.north.isBreaking);

    c.signal.ForcePedestrianSignalOn();
    EXPECT_EQ(c.signal.pedeMode, 1) << "switching on twice is the same as once";
    // Now step 1, where the inverted row holds pedestrians and the normal row would have sent them
    // running.
    c.FinishStep();
    EXPECT_FALSE(c.south.isAction) << "the running rule belongs to the normal table";
    c.FinishStep();
    EXPECT_FALSE(c.south.isBreaking) << "inverted, steps 2 to 5 let pedestrians go";

    // The cycle is at step 2, which is go in the inverted row and stop in the normal one, so
    // switching back must stop the walkers.
    c.signal.ForcePedestrianSignalOff();
    EXPECT_EQ(c.signal.pedeMode, 0);
    EXPECT_FALSE(c.lamp.GetBool("Pede"));
    EXPECT_TRUE(c.south.isBreaking) << "switching back re-applies the normal row at once";
    EXPECT_TRUE(c.north.isBreaking);
    EXPECT_EQ(c.lamp.GetInteger("State"), 2) << "the switch leaves the step alone";
}

TEST(SignalControl, VehicleSwitchTouchesNoPedestrian) {
    Crossroads c;
    // Step 0 lets pedestrians go in the normal row, so a guard that re-applied the table would
    // clear this flag. Its survival shows that the vehicle switch did not reach the guards.
    c.south.isBreaking = true;
    c.signal.ForceVehicleSignalOn();
    EXPECT_EQ(c.signal.vehicleMode, 1);
    EXPECT_TRUE(c.lamp.GetBool("Vehicle"));
    EXPECT_FALSE(c.lamp.GetBool("Pede"));
    EXPECT_TRUE(c.south.isBreaking) << "no guard re-applied the pedestrian table";
    c.signal.ForceVehicleSignalOff();
    EXPECT_EQ(c.signal.vehicleMode, 0);
    EXPECT_FALSE(c.lamp.GetBool("Vehicle"));
    EXPECT_TRUE(c.south.isBreaking);
}

TEST(SignalControl, SwitchesAreReachableByName) {
    Crossroads c;
    // Operations are found by string at run time, so a name that no longer matches shows up here
    // and not when compiling.
    for (const char* operation : {"ForcePedestrianSignalOn", "ForceVehicleSignalOn"})
        EXPECT_EQ(c.scene.Send(c.root, operation), 1) << operation;
    EXPECT_EQ(c.signal.pedeMode, 1);
    EXPECT_EQ(c.signal.vehicleMode, 1);
}

}  // namespace
}  // namespace crossing
