#include "platform/anim/triggered_animation.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/runtime/behaviour.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

// Counts the animation's end events, as the behaviour an authored event would call.
class EndCounter : public Behaviour {
public:
    int ends = 0;
    const OperationTable& Operations() const override {
        static const OperationTable table{Op("Done", &EndCounter::Done)};
        return table;
    }
    void Done() { ++ends; }
};

// An object with a one-second animation on "show", ending in "Done". Frames are a tenth
// of a second, so progress reads in tenths.
struct Animated {
    testing::TestScene t;
    Object& object = t.scene.CreateObject("Banner");
    Animator& animator = object.AddComponent<Animator>();
    TriggeredAnimation& animation = object.AddComponent<TriggeredAnimation>("show", 1.0f, "Done");
    EndCounter& counter = object.AddComponent<EndCounter>();

    void Frames(int count) { t.Frames(count, 0.1f); }
};

TEST(TriggeredAnimation, PlaysOnceWhileItsParameterIsSetThenCallsItsEndEventAndHolds) {
    Animated a;
    a.Frames(3);
    EXPECT_FLOAT_EQ(a.animation.Progress(), 0.0f) << "idle until the parameter is set";
    a.animator.SetBool("show", true);
    a.Frames(4);
    EXPECT_NEAR(a.animation.Progress(), 0.4f, 1e-4f);
    EXPECT_EQ(a.counter.ends, 0);
    a.Frames(6);
    EXPECT_EQ(a.counter.ends, 1) << "its length run, the end event is called";
    EXPECT_FLOAT_EQ(a.animation.Progress(), 0.0f);
    a.Frames(30);
    EXPECT_EQ(a.counter.ends, 1) << "played once, it does not start again by itself";

    // Cleared and set again, it plays again from the start.
    a.animator.SetBool("show", false);
    a.Frames(1);
    a.animator.SetBool("show", true);
    a.Frames(5);
    EXPECT_NEAR(a.animation.Progress(), 0.5f, 1e-4f);
    a.Frames(6);
    EXPECT_EQ(a.counter.ends, 2);
}

TEST(TriggeredAnimation, ClearingItsParameterMidwayStopsItAndTheNextStartBeginsAgain) {
    Animated a;
    a.animator.SetBool("show", true);
    a.Frames(8);
    a.animator.SetBool("show", false);
    a.Frames(1);
    EXPECT_FLOAT_EQ(a.animation.Progress(), 0.0f);
    a.animator.SetBool("show", true);
    a.Frames(8);
    EXPECT_EQ(a.counter.ends, 0) << "the time before the stop does not count";
    a.Frames(3);
    EXPECT_EQ(a.counter.ends, 1);
}

// It runs on the scene's scaled clock: a paused game holds it where it is.
TEST(TriggeredAnimation, APausedClockHoldsItWhereItIs) {
    Animated a;
    a.animator.SetBool("show", true);
    a.Frames(3);
    a.t.scene.time.timeScale = 0.0f;
    a.Frames(20);
    EXPECT_NEAR(a.animation.Progress(), 0.3f, 1e-4f);
    EXPECT_EQ(a.counter.ends, 0);
}

TEST(TriggeredAnimation, WithoutAnAnimatorOrWithAnotherParameterItStaysIdle) {
    testing::TestScene t;
    Object& bare = t.scene.CreateObject("Bare");
    auto& alone = bare.AddComponent<TriggeredAnimation>("show", 0.1f, "Done");
    auto& aloneCounter = bare.AddComponent<EndCounter>();
    Animated other;
    other.animator.SetBool("hide", true);
    // Set as a number, not a bool: it reads as false.
    other.animator.SetInteger("show", 1);
    t.Frames(10, 0.1f);
    other.Frames(10);
    EXPECT_FLOAT_EQ(alone.Progress(), 0.0f);
    EXPECT_EQ(aloneCounter.ends, 0);
    EXPECT_FLOAT_EQ(other.animation.Progress(), 0.0f);
    EXPECT_EQ(other.counter.ends, 0);
}

}  // namespace
}  // namespace crossing::platform
