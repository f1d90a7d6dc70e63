/*
 * Checks when routines resume, stop and end, mostly through Recorder components that write lines
 * such as "A:Tick" into a shared journal. Each test runs one frame after creating its objects,
 * then starts routines by name and advances time. RunFrame makes a single step of a chosen length
 * where the exact frame matters, while Seconds covers a longer stretch.
 */
#include "platform/runtime/routine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"
#include "platform/support/recorder.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

using sandbox::AddRecorder;
using sandbox::CountOf;
using sandbox::Journal;
using sandbox::Recorder;

TEST(Routines, DueRoutinesResumeInTheOrderTheyWereStarted) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    Recorder& b = AddRecorder(t.scene, "B", journal);
    t.Frames(1);
    // B was started first; A's wait ends first and A's object is older: start order still wins.
    b.StartRoutine("Once", 0.08f);
    a.StartRoutine("Once", 0.05f);
    journal.clear();
    // One step of 0.1 s outlasts both waits, 0.08 and 0.05, so both routines fall due in the same
    // frame and only their order is left to decide.
    t.loop.RunFrame(0.1f);
    ASSERT_GE(journal.size(), 2u);
    // Looks only at the last two lines, since the frame may journal other things before the
    // routines resume.
    EXPECT_EQ(journal[journal.size() - 2], "B:Once");
    EXPECT_EQ(journal.back(), "A:Once");
}

TEST(Routines, ARoutineStoppedMidWaitNeverResumes) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    Recorder& b = AddRecorder(t.scene, "B", journal);
    t.Frames(1);
    a.StartRoutine("Tick", 0.1f);
    b.StartRoutine("Tick", 0.1f);
    // Half of the 0.1 s wait, so A's routine is stopped while still suspended and before its first
    // tick.
    t.Seconds(0.05f);
    a.StopRoutines("Tick");
    EXPECT_EQ(a.RunningRoutines("Tick"), 0);
    EXPECT_EQ(b.RunningRoutines("Tick"), 1);
    t.Seconds(1.0f);
    EXPECT_EQ(CountOf(journal, "A:Tick"), 0);
    // About 1.05 s at 0.1 s a tick gives some ten ticks; asking for nine leaves room for waits
    // that end on frame boundaries. It also shows that stopping A's routine left B's of the same
    // name alone.
    EXPECT_GE(CountOf(journal, "B:Tick"), 9);
}

// A routine that stops its own name goes on to its next wait and ends there.
class SelfStopper : public Behaviour {
public:
    int runs = 0;
    const OperationTable& Operations() const override {
        // Built on the first call and then shared by every instance, which works because the
        // entries hold member pointers and not objects.
        static const OperationTable table{RoutineOp("Loop", &SelfStopper::Loop)};
        return table;
    }
    Routine Loop() {
        for (;;) {
            co_await Wait{0.05f};
            ++runs;
            // The routine is running when it stops its own name, so control returns here and the
            // loop goes round to co_await, where it ends. The count therefore stays at 1.
            StopRoutines("Loop");
        }
    }
};

TEST(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
    testing::TestScene t;
    auto& stopper = t.scene.CreateObject("S").AddComponent<SelfStopper>();
    t.Frames(1);
    stopper.StartRoutine("Loop");
    // Long enough for about twenty passes of 0.05 s, had the routine kept going.
    t.Seconds(1.0f);
    EXPECT_EQ(stopper.runs, 1);
    EXPECT_EQ(stopper.RunningRoutines("Loop"), 0);
}

TEST(Routines, ADestroyedObjectsRoutinesEndWithoutRunningFurther) {
    testing::TestScene t;
    Journal journal;
    Recorder& killer = AddRecorder(t.scene, "Killer", journal);
    Recorder& victim = AddRecorder(t.scene, "Victim", journal);
    bool frameGone = false;
    victim.onceFrameGone = &frameGone;
    t.Frames(1);
    // Both fall due in the very frame whose Update destroys their object.
    victim.StartRoutine("Once", 0.02f);
    victim.StartRoutine("Tick", 0.02f);
    killer.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.scene.Destroy(victim.GetObject());
    };
    t.loop.RunFrame(0.02f);
    // Read after a single frame, so the suspended routine must be let go in the frame that
    // destroys its object, not at some later time.
    EXPECT_TRUE(frameGone);
    // Gives a routine that wrongly survived many more chances to write to the journal.
    t.Seconds(0.5f);

    EXPECT_EQ(CountOf(journal, "Victim:Once"), 0);
    EXPECT_EQ(CountOf(journal, "Victim:Tick"), 0);
    EXPECT_EQ(t.scene.Find("Victim"), nullptr);
}

TEST(Routines, AnUnknownNameOrTheWrongArgumentStartsNothingAndIsLoggedWithTheObject) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    t.Frames(1);
    struct Case {
        const char* routine;
        Argument argument;
        std::string logged;
    };
    // Three ways to fail: a name that is not in the table, an argument of the wrong type, and no
    // argument where one is needed. Each message starts with the object's name.
    const std::vector<Case> cases{
        {"Tock", 0.1f, "A: no routine named Tock"},
        {"Tick", std::string("soon"), "A: Tick expects a number, not a text"},
        {"Tick", {}, "A: Tick expects a number, not no argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        a.StartRoutine(c.routine, c.argument);
        EXPECT_EQ(t.scene.log.Lines().back(), c.logged);
        EXPECT_EQ(a.RunningRoutines(c.routine), 0);
    }
    // The scene goes on, and a good start still works.
    a.StartRoutine("Tick", 0.02f);
    t.Seconds(0.1f);
    EXPECT_GE(CountOf(journal, "A:Tick"), 1);
}

}  // namespace
}  // namespace crossing::platform
