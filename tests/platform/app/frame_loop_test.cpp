/*
 * Runs frames of chosen lengths on a test scene and checks what the loop does in them and in which
 * order. Recorder components write entries such as "A:Update" into a shared journal, and their
 * hooks let a test act in the middle of a step or an update. The tests cover the order of phases,
 * how frame time becomes 0.02 s fixed steps, where moving bodies are drawn between steps, and when
 * starts, destroys, pauses and scene loads take effect. Many run a first frame and clear the
 * journal, so that start-up entries do not mix with those under test.
 */
#include "platform/app/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/drawn_pose.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/scene.h"
#include "platform/support/recorder.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_events.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

using sandbox::AddRecorder;
using sandbox::CountOf;
using sandbox::Journal;
using sandbox::Recorder;

TEST(FrameLoop, WidgetHandlersThenFixedStepsThenUpdateThenRoutines) {
    testing::TestScene t;
    Journal journal;
    Recorder& recorder = AddRecorder(t.scene, "A", journal);
    Object& buttonObject = t.scene.CreateObject("Button");
    buttonObject.AddComponent<UiRect>(glm::vec2(100.0f, 100.0f), glm::vec2(50.0f, 50.0f));
    buttonObject.AddComponent<Button>().onClick.push_back([&] { journal.push_back("Button:click"); });
    // Long enough shown to take a press.
    t.Seconds(UiEvents::kSettleSeconds);
    recorder.StartRoutine("Tick", 0.0f);
    // The settling frames have already logged A's start, steps and updates; they are dropped so
    // that the journal holds one frame.
    journal.clear();

    auto& input = t.scene.Shared<Input>();
    InputEvent press;
    // Press and release are both queued before the single frame runs, so that frame has to deliver
    // both for the click to appear.
    press.kind = InputEvent::Kind::PointerDown;
    press.position = {100.0f, 100.0f};
    input.Queue(press);
    // The event is reused with its position unchanged, so the release falls on the button as the
    // press did.
    press.kind = InputEvent::Kind::PointerUp;
    input.Queue(press);
    t.loop.RunFrame(0.02f);

    EXPECT_EQ(journal, (Journal{"Button:click", "A:FixedUpdate", "A:Update", "A:Tick"}));
}

TEST(FrameLoop, FixedStepsComeFromTheAccumulatorAtMostATenthOfASecondPerFrame) {
    struct Case {
        std::vector<float> frames;
        float timeScale;
        int steps;
        double scaledTime;
    };
    // Time left over from a frame is carried on: 0.05 s gives two steps and leaves 0.01 s, so a
    // second 0.05 s frame has 0.06 s to spend and gives three, five in total. The limit of 0.1 s
    // applies after scaling: 0.08 s at scale 2 is 0.16 s, cut to 0.1 s, hence five steps and not
    // eight.
    const std::vector<Case> cases{
        {{0.05f}, 1.0f, 2, 0.05},
        {{0.05f, 0.05f}, 1.0f, 5, 0.1},
        {{0.01f}, 1.0f, 0, 0.01},
        {{0.01f, 0.01f}, 1.0f, 1, 0.02},
        {std::vector<float>(60, 1.0f / 60.0f), 1.0f, 50, 1.0},
        {{1.0f}, 1.0f, 5, 0.1},
        {{0.02f}, 2.0f, 2, 0.04},
        {{0.08f}, 2.0f, 5, 0.1},
    };
    for (const auto& c : cases) {
        testing::TestScene t;
        Journal journal;
        AddRecorder(t.scene, "A", journal);
        t.scene.time.timeScale = c.timeScale;
        double unscaled = 0.0;
        for (float seconds : c.frames) {
            t.loop.RunFrame(seconds);
            unscaled += seconds;
        }
        SCOPED_TRACE(::testing::Message()
                     << c.frames.size() << " frames of " << c.frames.front() << " s at scale " << c.timeScale);
        EXPECT_EQ(CountOf(journal, "A:FixedUpdate"), c.steps);
        EXPECT_NEAR(t.scene.time.time, c.scaledTime, 1e-6);
        // The unscaled clock is neither scaled nor cut: the 1 s frame adds a full second here
        // while the scaled clock gains 0.1 s.
        EXPECT_NEAR(t.scene.time.unscaledTime, unscaled, 1e-6);
    }
}

// A body gliding along +x at constant speed: nothing touches it, nothing slows it.
Object& Glider(Scene& scene, const std::string& name, glm::vec3 at, float speed) {
    Object& o = scene.CreateObject(name);
    o.transform.localPosition = at;
    o.AddComponent<BoxCollider>(glm::vec3(0.5f));
    auto& body = o.AddComponent<RigidBody>();
    body.useGravity = false;
    body.SetVelocity({speed, 0.0f, 0.0f});
    return o;
}

TEST(FrameLoop, BodiesAreDrawnEvenlySpacedWhateverTheFrameLength) {
    constexpr float kSpeed = 3.0f;
    // None of these divides the 0.02 s step; the last runs two steps in some frames.
    for (const float frame : {1.0f / 60.0f, 1.0f / 144.0f, 1.0f / 45.0f}) {
        SCOPED_TRACE(::testing::Message() << "frames of " << frame << " s");
        testing::TestScene t;
        Object& glider = Glider(t.scene, "Glider", {0.0f, 1.0f, 0.0f}, kSpeed);
        Object& rider = t.scene.CreateObject("Rider");
        rider.transform.SetParent(&glider);
        rider.transform.localPosition = {0.0f, -0.5f, 1.0f};
        // Turns about y at a steady 3 rad/s: pushed at its side, with nothing to slow it.
        Object& spinner = Glider(t.scene, "Spinner", {0.0f, 1.0f, 10.0f}, 0.0f);
        auto& spin = *spinner.GetComponent<RigidBody>();
        spin.angularDamping = 0.0f;
        // The push of 0.5 along z acts one unit to the side of the centre at (0, 1, 10), an
        // angular impulse of 0.5 about y. The push also sends the body along z, which does not
        // matter because just its turning is measured.
        spin.AddImpulse({0.0f, 0.0f, 0.5f}, {1.0f, 1.0f, 10.0f});
        // Cutting the matrix down to 3x3 drops the translation, leaving the drawn rotation to be
        // read as a quaternion.
        auto drawnTurn = [&] { return glm::quat_cast(glm::mat3(DrawnWorldMatrix(spinner))); };
        // Until the first step the glider has only one pose.
        t.Frames(3, frame);

        // Counts the frames in which the simulated position did not change, which means that no
        // fixed step ran in them.
        int repeatedSteps = 0;
        float lastDrawn = DrawnPosition(glider).x;
        float lastStood = glider.transform.Position().x;
        glm::quat lastTurn = drawnTurn();
        for (int i = 0; i < 60; ++i) {
            t.loop.RunFrame(frame);
            const float drawn = DrawnPosition(glider).x;
            // At 1/60 s a frame the glider must advance 3 / 60 = 0.05 on the screen, whether the
            // frame ran a step or not. The assertion ends the test at the first uneven frame,
            // since later ones would only repeat the failure.
            ASSERT_NEAR(drawn - lastDrawn, kSpeed * frame, 1e-3f) << "frame " << i;
            // Drawn a step behind the simulation, never ahead of it.
            EXPECT_LE(drawn, glider.transform.Position().x + 1e-5f);
            // The lag is at most one step's travel, 3 * 0.02 = 0.06.
            EXPECT_GE(drawn, glider.transform.Position().x - kSpeed * Time::kFixedDeltaTime - 1e-5f);
            // The rider has no body of its own. It must follow its parent's drawn pose, as its
            // offset would wobble if it were drawn from the simulated one.
            const glm::vec3 offset = DrawnPosition(rider) - DrawnPosition(glider);
            EXPECT_NEAR(glm::distance(offset, glm::vec3(0.0f, -0.5f, 1.0f)), 0.0f, 1e-5f);
            const glm::quat turn = drawnTurn();
            // The angle between two rotations is twice the arc cosine of their dot product. The
            // absolute value is there because q and -q are the same rotation, and the cap at 1
            // because rounding could push the product above it, where acos gives NaN.
            EXPECT_NEAR(2.0f * std::acos(std::min(std::abs(glm::dot(turn, lastTurn)), 1.0f)), 3.0f * frame, 1e-3f);
            lastTurn = turn;
            // Exact comparison is meant here: a frame without a step leaves the position untouched
            // to the last bit.
            if (glider.transform.Position().x == lastStood) ++repeatedSteps;
            lastDrawn = drawn;
            lastStood = glider.transform.Position().x;
        }
        // Where the body stands judders (frames with no step, or with two); what is drawn does not.
        if (frame < Time::kFixedDeltaTime) {
            EXPECT_GT(repeatedSteps, 0);
        }
    }
}

TEST(FrameLoop, WhatJumpsIsDrawnWhereItLandsNotOnTheWay) {
    constexpr float kSpeed = 3.0f;
    constexpr float kFrame = 1.0f / 60.0f;
    const glm::vec3 landing(40.0f, 1.0f, 0.0f);
    // Drawn at the landing or just past it, as far as it glides in two frames.
    auto expectAtLanding = [&](const Object& o) {
        const float x = DrawnPosition(o).x;
        // Ten frames at speed 3 bring the glider to about x = 0.5, so blending the old place with
        // the landing at x = 40 would show up well short of it.
        EXPECT_GE(x, landing.x - 1e-4f);
        EXPECT_LE(x, landing.x + kSpeed * 2.0f * kFrame + 1e-4f);
    };
    {
        SCOPED_TRACE("moved by code between frames");
        testing::TestScene t;
        Object& glider = Glider(t.scene, "Glider", {0.0f, 1.0f, 0.0f}, kSpeed);
        t.Frames(10, kFrame);
        glider.transform.localPosition = landing;
        // No frame has run since the move, so the drawn position must notice the changed transform
        // by itself.
        EXPECT_EQ(DrawnPosition(glider), landing);
        t.Frames(1, kFrame);
        expectAtLanding(glider);
    }
    {
        SCOPED_TRACE("moved by code in a fixed step");
        testing::TestScene t;
        sandbox::Journal journal;
        Object& glider = Glider(t.scene, "Glider", {0.0f, 1.0f, 0.0f}, kSpeed);
        auto& mover = glider.AddComponent<Recorder>();
        mover.journal = &journal;
        t.Frames(10, kFrame);
        // The hook empties itself, so the jump happens once, and the emptied hook is also what
        // ends the loop below. A frame of 1/60 s may hold no step, so a fixed number of frames
        // would not do.
        mover.onFixedUpdate = [&](Recorder& self) {
            self.onFixedUpdate = nullptr;
            self.GetObject().transform.localPosition = landing;
        };
        // Frames until the step with the jump has run.
        while (mover.onFixedUpdate) t.loop.RunFrame(kFrame);
        expectAtLanding(glider);
    }
    {
        SCOPED_TRACE("appeared");
        testing::TestScene t;
        Glider(t.scene, "Old", {0.0f, 1.0f, 0.0f}, kSpeed);
        t.Frames(10, kFrame);
        // The new body appears while time is left over from the earlier frames, a moment at which
        // it has no earlier pose to be blended from.
        Object& glider = Glider(t.scene, "New", landing, kSpeed);
        EXPECT_EQ(DrawnPosition(glider), landing);
        t.Frames(1, kFrame);
        expectAtLanding(glider);
    }
    {
        SCOPED_TRACE("shown again where it was hidden");
        testing::TestScene t;
        Object& glider = Glider(t.scene, "Glider", {0.0f, 1.0f, 0.0f}, kSpeed);
        t.Frames(10, kFrame);
        glider.SetActive(false);
        t.Frames(3, kFrame);
        glider.SetActive(true);
        // No frame runs between showing and checking, so the pose from before the hiding must
        // already have been forgotten.
        EXPECT_EQ(DrawnPosition(glider), glider.transform.Position());
    }
}

TEST(FrameLoop, StartRunsOnceBeforeTheFirstStepInCreationOrder) {
    testing::TestScene t;
    Journal journal;
    AddRecorder(t.scene, "A", journal);
    Recorder& b = AddRecorder(t.scene, "B", journal);
    Recorder& hidden = AddRecorder(t.scene, "Hidden", journal);
    hidden.GetObject().SetActive(false);
    // Made during B's first Update: it starts in the next frame, before its first step.
    b.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        AddRecorder(t.scene, "Late", journal);
    };

    t.loop.RunFrame(0.02f);
    // Both starts come before the first step of either object, and the hidden object adds no
    // entry.
    EXPECT_EQ(journal, (Journal{"A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update"}));

    journal.clear();
    t.loop.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{"Late:Start", "A:FixedUpdate", "B:FixedUpdate", "Late:FixedUpdate", "A:Update",
                                "B:Update", "Late:Update"}));

    // A hidden object starts once it is shown; nothing starts twice.
    hidden.GetObject().SetActive(true);
    t.Frames(3, 0.02f);
    EXPECT_EQ(CountOf(journal, "Hidden:Start"), 1);
    // The journal was cleared after the first frame, where A started, so a count of zero means
    // that A did not start again.
    EXPECT_EQ(CountOf(journal, "A:Start"), 0);
    EXPECT_EQ(CountOf(journal, "Late:Start"), 1);
}

TEST(FrameLoop, ObjectMadeInAFixedStepStartsAndStepsInTheNextStepOfTheSameFrame) {
    testing::TestScene t;
    Journal journal;
    Recorder& maker = AddRecorder(t.scene, "Maker", journal);
    // This frame gets Maker's own start out of the way.
    t.Frames(1, 0.02f);
    maker.onFixedUpdate = [&](Recorder& self) {
        self.onFixedUpdate = nullptr;
        AddRecorder(t.scene, "Made", journal);
    };
    journal.clear();
    // A frame of 0.04 s holds two steps: Made is created in the first and has to start before
    // anything runs in the second.
    t.loop.RunFrame(0.04f);
    EXPECT_EQ(journal, (Journal{"Maker:FixedUpdate", "Made:Start", "Maker:FixedUpdate", "Made:FixedUpdate",
                                "Maker:Update", "Made:Update"}));
}

TEST(FrameLoop, UpdateGetsTheScaledFrameTime) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    t.scene.time.timeScale = 0.5f;
    t.loop.RunFrame(0.04f);
    // Half of the 0.04 s frame reaches Update, and the scene's clock reports the same delta.
    EXPECT_FLOAT_EQ(a.lastDelta, 0.02f);
    EXPECT_FLOAT_EQ(t.scene.time.deltaTime, 0.02f);
}

TEST(FrameLoop, DestroyDuringUpdateSkipsTheVictimAndRemovesItAtTheEndOfTheFrame) {
    testing::TestScene t;
    Journal journal;
    Recorder& killer = AddRecorder(t.scene, "Killer", journal);
    Recorder& victim = AddRecorder(t.scene, "Victim", journal);
    AddRecorder(t.scene, "Child", journal, &victim.GetObject());
    // The reference can be asked whether its object still exists after the object has been
    // removed, which a plain C++ reference could not.
    const ObjectRef victimRef = victim.GetObject().Ref();
    t.Frames(1);
    bool foundDuringFrame = false;
    killer.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.scene.Destroy(*victimRef.Get());
        // Destroy marks the object and leaves it in the scene, so a search by name later in the
        // same update still finds it.
        foundDuringFrame = t.scene.Find("Victim") != nullptr;
    };
    journal.clear();
    t.loop.RunFrame(0.02f);

    EXPECT_TRUE(foundDuringFrame);
    // The steps ran before the updates, so Victim and Child each have one. Neither has an update,
    // since the child goes with its parent.
    EXPECT_EQ(journal, (Journal{"Killer:FixedUpdate", "Victim:FixedUpdate", "Child:FixedUpdate", "Killer:Update"}));
    EXPECT_FALSE(victimRef.Exists());
    EXPECT_EQ(t.scene.Find("Child"), nullptr);
    EXPECT_EQ(t.scene.Objects().size(), 1u);
}

TEST(FrameLoop, DestroyDuringAFixedStepRemovesAtTheEndOfThatStep) {
    testing::TestScene t;
    Journal journal;
    Recorder& killer = AddRecorder(t.scene, "Killer", journal);
    Recorder& victim = AddRecorder(t.scene, "Victim", journal);
    const ObjectRef victimRef = victim.GetObject().Ref();
    t.Frames(1, 0.02f);
    std::vector<bool> aliveAtStep;
    killer.onFixedUpdate = [&](Recorder&) {
        aliveAtStep.push_back(victimRef.Exists());
        // The second step finds the victim gone, so Get answers null there and must be checked
        // before Destroy.
        if (Object* v = victimRef.Get()) t.scene.Destroy(*v);
    };
    journal.clear();
    t.loop.RunFrame(0.04f);
    EXPECT_EQ(aliveAtStep, (std::vector<bool>{true, false}));
    // Killer comes first in creation order, so the victim is already marked when its turn comes in
    // that step and is skipped.
    EXPECT_EQ(CountOf(journal, "Victim:FixedUpdate"), 0);
}

TEST(FrameLoop, PauseStopsStepsRoutinesAndGameClocksWhileUpdateRunsWithZeroDelta) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    Object& doomed = t.scene.CreateObject("Doomed");
    t.Frames(1);
    a.StartRoutine("Tick", 0.05f);
    // The routine's wait and this delayed destroy are both 0.05 s. The 60 paused frames last a
    // full second of real time, so either would fall due if it counted unscaled time.
    t.scene.Destroy(doomed, 0.05f);
    const double timeBefore = t.scene.time.time;
    const double unscaledBefore = t.scene.time.unscaledTime;
    t.scene.time.timeScale = 0.0f;
    journal.clear();

    t.Frames(60);

    EXPECT_EQ(CountOf(journal, "A:FixedUpdate"), 0);
    EXPECT_EQ(CountOf(journal, "A:Tick"), 0);
    EXPECT_EQ(CountOf(journal, "A:Update"), 60);
    EXPECT_EQ(a.lastDelta, 0.0f);
    // Paused frames add exactly zero to the game clock, so no tolerance is needed.
    EXPECT_EQ(t.scene.time.time, timeBefore);
    EXPECT_NEAR(t.scene.time.unscaledTime - unscaledBefore, 1.0, 1e-4);
    EXPECT_NE(t.scene.Find("Doomed"), nullptr);

    t.scene.time.timeScale = 1.0f;
    // The 0.1 s after the pause is twice the delay, enough for the routine and the destroy to come
    // due.
    t.Seconds(0.1f);
    EXPECT_GE(CountOf(journal, "A:Tick"), 1);
    EXPECT_EQ(t.scene.Find("Doomed"), nullptr);
}

TEST(FrameLoop, DeferredSceneLoadReplacesObjectsAtTheEndOfTheFrameKeepingSurvivors) {
    testing::TestScene t;
    Journal journal;
    t.scene.RegisterScene("One", [&](Scene& s) {
        Recorder& keeper = AddRecorder(s, "Keeper", journal);
        keeper.GetObject().surviveSceneLoad = true;
        AddRecorder(s, "KeeperChild", journal, &keeper.GetObject());
        AddRecorder(s, "Plain", journal);
    });
    t.scene.RegisterScene("Two", [&](Scene& s) { AddRecorder(s, "Fresh", journal); });
    // The load waits for the end of a frame: the first of the two frames below builds the scene,
    // and the second starts its objects.
    t.scene.LoadScene("One");
    t.Frames(2);
    ASSERT_EQ(t.scene.ActiveSceneName(), "One");

    auto* keeper = t.scene.Find("Keeper")->GetComponent<Recorder>();
    bool plainDuringFrame = false;
    keeper->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.scene.LoadScene("Two");
        // LoadScene merely notes the request, so the objects of the old scene are still there for
        // the rest of the frame.
        plainDuringFrame = t.scene.Find("Plain") != nullptr;
    };
    t.Frames(1);

    EXPECT_TRUE(plainDuringFrame);
    EXPECT_EQ(t.scene.ActiveSceneName(), "Two");
    EXPECT_EQ(t.scene.Find("Plain"), nullptr);
    EXPECT_NE(t.scene.Find("Keeper"), nullptr);
    // The child never had the survive flag set; it stays because its parent does.
    EXPECT_NE(t.scene.Find("KeeperChild"), nullptr);
    EXPECT_NE(t.scene.Find("Fresh"), nullptr);
    // Fresh was built at the end of the frame, too late to start in it.
    EXPECT_EQ(CountOf(journal, "Fresh:Start"), 0);
    t.Frames(1);
    EXPECT_EQ(CountOf(journal, "Fresh:Start"), 1);
    // A survivor keeps its state across the load and is not started again.
    EXPECT_EQ(CountOf(journal, "Keeper:Start"), 1);
}

}  // namespace
}  // namespace crossing::platform
