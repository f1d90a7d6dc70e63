#include "platform/app/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

using Journal = std::vector<std::string>;

// Writes each engine call it gets into a shared journal, as "name:call".
class Recorder : public Behaviour {
public:
    Journal* journal = nullptr;
    // Run after the journal line; a copy runs, so a hook may clear itself.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onFixedUpdate;

    void Start() override { Note("Start"); }
    void FixedUpdate(float) override {
        Note("FixedUpdate");
        if (auto hook = onFixedUpdate) hook(*this);
    }
    void Update(float dt) override {
        lastDelta = dt;
        Note("Update");
        if (auto hook = onUpdate) hook(*this);
    }
    const OperationTable& Operations() const override {
        static const OperationTable table{RoutineOp("Tick", &Recorder::Tick), RoutineOp("Once", &Recorder::Once)};
        return table;
    }

    // Notes "Tick" after every wait of `seconds`.
    Routine Tick(float seconds) {
        for (;;) {
            co_await Wait{seconds};
            Note("Tick");
        }
    }
    // Waits `seconds` once. A guard in the routine's frame sets *onceFrameGone when the frame is destroyed.
    Routine Once(float seconds) {
        bool* gone = onceFrameGone;
        auto guard = std::shared_ptr<bool>(gone, [](bool* flag) {
            if (flag != nullptr) *flag = true;
        });
        co_await Wait{seconds};
        Note("Once");
    }

    void Note(const std::string& call) {
        if (journal != nullptr) journal->push_back(GetObject().name + ":" + call);
    }

    float lastDelta = -1.0f;
    bool* onceFrameGone = nullptr;
};

Recorder& AddRecorder(Scene& scene, const std::string& name, Journal& journal, Object* parent = nullptr) {
    Object& object = scene.CreateObject(name, parent);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    return recorder;
}

int CountOf(const Journal& journal, const std::string& line) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

TEST(FrameLoop, WidgetHandlersThenFixedStepsThenUpdateThenRoutines) {
    testing::TestScene t;
    Journal journal;
    Recorder& recorder = AddRecorder(t.scene, "A", journal);
    Object& buttonObject = t.scene.CreateObject("Button");
    buttonObject.AddComponent<UiRect>(glm::vec2(100.0f, 100.0f), glm::vec2(50.0f, 50.0f));
    buttonObject.AddComponent<Button>().onClick.push_back([&] { journal.push_back("Button:click"); });
    t.Frames(1);
    recorder.StartRoutine("Tick", 0.0f);
    journal.clear();

    auto& input = t.scene.Shared<Input>();
    InputEvent press;
    press.kind = InputEvent::Kind::PointerDown;
    press.position = {100.0f, 100.0f};
    input.Queue(press);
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
        SCOPED_TRACE(::testing::Message() << c.frames.size() << " frames of " << c.frames.front() << " s at scale "
                                          << c.timeScale);
        EXPECT_EQ(CountOf(journal, "A:FixedUpdate"), c.steps);
        EXPECT_NEAR(t.scene.time.time, c.scaledTime, 1e-6);
        EXPECT_NEAR(t.scene.time.unscaledTime, unscaled, 1e-6);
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
    EXPECT_EQ(journal,
              (Journal{"A:Start", "B:Start", "A:FixedUpdate", "B:FixedUpdate", "A:Update", "B:Update"}));

    journal.clear();
    t.loop.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{"Late:Start", "A:FixedUpdate", "B:FixedUpdate", "Late:FixedUpdate", "A:Update",
                                "B:Update", "Late:Update"}));

    // A hidden object starts once it is shown; nothing starts twice.
    hidden.GetObject().SetActive(true);
    t.Frames(3, 0.02f);
    EXPECT_EQ(CountOf(journal, "Hidden:Start"), 1);
    EXPECT_EQ(CountOf(journal, "A:Start"), 0);
    EXPECT_EQ(CountOf(journal, "Late:Start"), 1);
}

TEST(FrameLoop, ObjectMadeInAFixedStepStartsAndStepsInTheNextStepOfTheSameFrame) {
    testing::TestScene t;
    Journal journal;
    Recorder& maker = AddRecorder(t.scene, "Maker", journal);
    t.Frames(1, 0.02f);
    maker.onFixedUpdate = [&](Recorder& self) {
        self.onFixedUpdate = nullptr;
        AddRecorder(t.scene, "Made", journal);
    };
    journal.clear();
    t.loop.RunFrame(0.04f);
    EXPECT_EQ(journal, (Journal{"Maker:FixedUpdate", "Made:Start", "Maker:FixedUpdate",
                                "Made:FixedUpdate", "Maker:Update", "Made:Update"}));
}

TEST(FrameLoop, UpdateGetsTheScaledFrameTime) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    t.scene.time.timeScale = 0.5f;
    t.loop.RunFrame(0.04f);
    EXPECT_FLOAT_EQ(a.lastDelta, 0.02f);
    EXPECT_FLOAT_EQ(t.scene.time.deltaTime, 0.02f);
}

TEST(FrameLoop, DueRoutinesResumeInTheOrderTheyWereStarted) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    Recorder& b = AddRecorder(t.scene, "B", journal);
    t.Frames(1);
    // B was started first; A's wait ends first and A's object is older: start order still wins.
    b.StartRoutine("Once", 0.08f);
    a.StartRoutine("Once", 0.05f);
    journal.clear();
    t.loop.RunFrame(0.1f);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "B:Once");
    EXPECT_EQ(journal.back(), "A:Once");
}

TEST(FrameLoop, ARoutineStoppedMidWaitNeverResumes) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    Recorder& b = AddRecorder(t.scene, "B", journal);
    t.Frames(1);
    a.StartRoutine("Tick", 0.1f);
    b.StartRoutine("Tick", 0.1f);
    t.Seconds(0.05f);
    a.StopRoutines("Tick");
    EXPECT_EQ(a.RunningRoutines("Tick"), 0);
    EXPECT_EQ(b.RunningRoutines("Tick"), 1);
    t.Seconds(1.0f);
    EXPECT_EQ(CountOf(journal, "A:Tick"), 0);
    EXPECT_GE(CountOf(journal, "B:Tick"), 9);
}

// A routine that stops its own name goes on to its next wait and ends there.
class SelfStopper : public Behaviour {
public:
    int runs = 0;
    const OperationTable& Operations() const override {
        static const OperationTable table{RoutineOp("Loop", &SelfStopper::Loop)};
        return table;
    }
    Routine Loop() {
        for (;;) {
            co_await Wait{0.05f};
            ++runs;
            StopRoutines("Loop");
        }
    }
};

TEST(FrameLoop, ARoutineThatStopsItselfEndsAtItsNextWait) {
    testing::TestScene t;
    auto& stopper = t.scene.CreateObject("S").AddComponent<SelfStopper>();
    t.Frames(1);
    stopper.StartRoutine("Loop");
    t.Seconds(1.0f);
    EXPECT_EQ(stopper.runs, 1);
    EXPECT_EQ(stopper.RunningRoutines("Loop"), 0);
}

TEST(FrameLoop, DestroyDuringUpdateSkipsTheVictimAndRemovesItAtTheEndOfTheFrame) {
    testing::TestScene t;
    Journal journal;
    Recorder& killer = AddRecorder(t.scene, "Killer", journal);
    Recorder& victim = AddRecorder(t.scene, "Victim", journal);
    AddRecorder(t.scene, "Child", journal, &victim.GetObject());
    const ObjectRef victimRef = victim.GetObject().Ref();
    t.Frames(1);
    bool foundDuringFrame = false;
    killer.onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.scene.Destroy(*victimRef.Get());
        foundDuringFrame = t.scene.Find("Victim") != nullptr;
    };
    journal.clear();
    t.loop.RunFrame(0.02f);

    EXPECT_TRUE(foundDuringFrame);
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
        if (Object* v = victimRef.Get()) t.scene.Destroy(*v);
    };
    journal.clear();
    t.loop.RunFrame(0.04f);
    EXPECT_EQ(aliveAtStep, (std::vector<bool>{true, false}));
    EXPECT_EQ(CountOf(journal, "Victim:FixedUpdate"), 0);
}

TEST(FrameLoop, ADestroyedObjectsRoutinesEndWithoutRunningFurther) {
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
    EXPECT_TRUE(frameGone);
    t.Seconds(0.5f);

    EXPECT_EQ(CountOf(journal, "Victim:Once"), 0);
    EXPECT_EQ(CountOf(journal, "Victim:Tick"), 0);
    EXPECT_EQ(t.scene.Find("Victim"), nullptr);
}

TEST(FrameLoop, DestroyingAChildThenItsParentFreesEachSlotOnce) {
    testing::TestScene t;
    Object& parent = t.scene.CreateObject("Parent");
    Object& child = t.scene.CreateObject("Child", &parent);
    t.scene.Destroy(child);
    t.scene.Destroy(parent);
    t.Frames(1);
    ASSERT_TRUE(t.scene.Objects().empty());

    Object& x = t.scene.CreateObject("X");
    Object& y = t.scene.CreateObject("Y");
    Object& z = t.scene.CreateObject("Z");
    EXPECT_NE(x.Ref().Index(), y.Ref().Index());
    EXPECT_NE(y.Ref().Index(), z.Ref().Index());
    EXPECT_EQ(x.Ref().Get(), &x);
    EXPECT_EQ(y.Ref().Get(), &y);
    EXPECT_EQ(t.scene.Find("X"), &x);
}

TEST(FrameLoop, PauseStopsStepsRoutinesAndGameClocksWhileUpdateRunsWithZeroDelta) {
    testing::TestScene t;
    Journal journal;
    Recorder& a = AddRecorder(t.scene, "A", journal);
    Object& doomed = t.scene.CreateObject("Doomed");
    t.Frames(1);
    a.StartRoutine("Tick", 0.05f);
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
    EXPECT_EQ(t.scene.time.time, timeBefore);
    EXPECT_NEAR(t.scene.time.unscaledTime - unscaledBefore, 1.0, 1e-4);
    EXPECT_NE(t.scene.Find("Doomed"), nullptr);

    t.scene.time.timeScale = 1.0f;
    t.Seconds(0.1f);
    EXPECT_GE(CountOf(journal, "A:Tick"), 1);
    EXPECT_EQ(t.scene.Find("Doomed"), nullptr);
}

TEST(FrameLoop, TimedDestroyCountsScaledGameTime) {
    testing::TestScene t;
    Object& target = t.scene.CreateObject("Target");
    const ObjectRef ref = target.Ref();
    t.scene.time.timeScale = 0.5f;
    t.scene.Destroy(target, 0.5f);
    t.Seconds(0.9f);
    EXPECT_TRUE(ref.Exists());
    t.Seconds(0.2f);
    EXPECT_FALSE(ref.Exists());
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
    t.scene.LoadScene("One");
    t.Frames(2);
    ASSERT_EQ(t.scene.ActiveSceneName(), "One");

    auto* keeper = t.scene.Find("Keeper")->GetComponent<Recorder>();
    bool plainDuringFrame = false;
    keeper->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        t.scene.LoadScene("Two");
        plainDuringFrame = t.scene.Find("Plain") != nullptr;
    };
    t.Frames(1);

    EXPECT_TRUE(plainDuringFrame);
    EXPECT_EQ(t.scene.ActiveSceneName(), "Two");
    EXPECT_EQ(t.scene.Find("Plain"), nullptr);
    EXPECT_NE(t.scene.Find("Keeper"), nullptr);
    EXPECT_NE(t.scene.Find("KeeperChild"), nullptr);
    EXPECT_NE(t.scene.Find("Fresh"), nullptr);
    EXPECT_EQ(CountOf(journal, "Fresh:Start"), 0);
    t.Frames(1);
    EXPECT_EQ(CountOf(journal, "Fresh:Start"), 1);
    EXPECT_EQ(CountOf(journal, "Keeper:Start"), 1);
}

TEST(SceneObjects, AParentScaledMinusOneOnZMirrorsItsChildsWorldPosition) {
    testing::TestScene t;
    Object& parent = t.scene.CreateObject("Reversible");
    parent.transform.localPosition = {5.0f, 0.0f, 2.0f};
    parent.transform.localScale = {1.0f, 1.0f, -1.0f};
    Object& child = t.scene.CreateObject("StopLine", &parent);
    child.transform.localPosition = {1.0f, 2.0f, 3.0f};
    const glm::vec3 world = child.transform.Position();
    EXPECT_FLOAT_EQ(world.x, 6.0f);
    EXPECT_FLOAT_EQ(world.y, 2.0f);
    EXPECT_FLOAT_EQ(world.z, -1.0f);

    child.transform.SetPosition({0.0f, 0.0f, 7.0f});
    EXPECT_FLOAT_EQ(child.transform.localPosition.z, -5.0f);
}

TEST(SceneObjects, FindAndFindAllWithTagAnswerInCreationOrderHiddenIncluded) {
    testing::TestScene t;
    Object& first = t.scene.CreateObject("Twin");
    first.tag = "Car";
    first.SetActive(false);
    Object& second = t.scene.CreateObject("Twin");
    second.tag = "Car";
    t.scene.CreateObject("Other").tag = "Enemy";
    EXPECT_EQ(t.scene.Find("Twin"), &first);

    t.scene.Destroy(first);
    t.Frames(1);
    EXPECT_EQ(t.scene.Find("Twin"), &second);
    // A new object reuses the freed slot but still comes last.
    Object& third = t.scene.CreateObject("Third");
    third.tag = "Car";
    EXPECT_EQ(t.scene.FindAllWithTag("Car"), (std::vector<Object*>{&second, &third}));
    EXPECT_EQ(t.scene.Find("Nobody"), nullptr);
}

TEST(SceneObjects, InstantiateNamesTheRootAfterItsTemplateWithASevenCharacterSuffix) {
    testing::TestScene t;
    t.scene.RegisterTemplate("Car", [&](Object& root) {
        root.tag = "Car";
        t.scene.CreateObject("Wheel", &root);
    });
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    Object& car = t.scene.Instantiate("Car", {1.0f, 2.0f, 3.0f}, turned);

    EXPECT_EQ(Scene::kCloneSuffix.size(), 7u);
    EXPECT_EQ(car.name, "Car(Clone)");
    EXPECT_EQ(car.name.substr(0, car.name.size() - Scene::kCloneSuffix.size()), "Car");
    EXPECT_EQ(car.tag, "Car");
    ASSERT_EQ(car.transform.Children().size(), 1u);
    EXPECT_EQ(car.transform.Children()[0]->name, "Wheel");
    EXPECT_EQ(car.transform.Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(car.transform.Rotation(), turned);
}

TEST(SceneObjects, AnObjectRefIsDeadAfterRemovalEvenWhenItsSlotIsReused) {
    testing::TestScene t;
    Object& old = t.scene.CreateObject("Old");
    const ObjectRef oldRef = old.Ref();
    t.scene.Destroy(old);
    t.Frames(1);
    Object& reused = t.scene.CreateObject("New");
    ASSERT_EQ(reused.Ref().Index(), oldRef.Index());
    EXPECT_EQ(oldRef.Get(), nullptr);
    EXPECT_FALSE(oldRef.Exists());
    EXPECT_EQ(reused.Ref().Get(), &reused);
    EXPECT_FALSE(ObjectRef().Exists());
}

// Receivers of by-name operations, each writing what it got into the journal.
class FloatReceiver : public Behaviour {
public:
    Journal* journal = nullptr;
    const OperationTable& Operations() const override {
        static const OperationTable table{Op("Hit", &FloatReceiver::Hit), Op("Say", &FloatReceiver::Say),
                                          RoutineOp("Later", &FloatReceiver::Later)};
        return table;
    }
    void Hit(float amount) { journal->push_back("float " + std::to_string(amount)); }
    void Say(const std::string& text) { journal->push_back("say " + text); }
    Routine Later() {
        journal->push_back("later");
        co_return;
    }
};

class IntReceiver : public Behaviour {
public:
    Journal* journal = nullptr;
    const OperationTable& Operations() const override {
        static const OperationTable table{Op("Hit", &IntReceiver::Hit), Op("Ping", &IntReceiver::Ping),
                                          Op("Flag", &IntReceiver::Flag)};
        return table;
    }
    void Hit(int amount) { journal->push_back("int " + std::to_string(amount)); }
    void Ping() { journal->push_back("ping"); }
    void Flag(bool on) { journal->push_back(on ? "flag on" : "flag off"); }
};

class Deaf : public Behaviour {};

TEST(ByNameSend, RunsEveryReceiverInComponentOrderConvertingTheArgument) {
    testing::TestScene t;
    Journal journal;
    Object& object = t.scene.CreateObject("Target");
    object.AddComponent<IntReceiver>().journal = &journal;
    object.AddComponent<Deaf>();
    object.AddComponent<FloatReceiver>().journal = &journal;

    struct Case {
        const char* operation;
        Argument argument;
        int receivers;
        Journal ran;
        std::string error;
    };
    const std::vector<Case> cases{
        {"Hit", 3, 2, {"int 3", "float 3.000000"}, ""},
        {"Hit", 2.5f, 1, {"float 2.500000"}, "Hit expects an integer, not a number"},
        {"Say", 7, 1, {"say 7"}, ""},
        {"Say", std::string("您已经退出游戏 "), 1, {"say 您已经退出游戏 "}, ""},
        {"Say", 1.5f, 0, {}, "Say expects a text, not a number"},
        {"Flag", 1, 1, {"flag on"}, ""},
        {"Flag", std::string("yes"), 0, {}, "Flag expects an integer (0 or 1), not a text"},
        {"Ping", {}, 1, {"ping"}, ""},
        {"Ping", 4, 0, {}, "Ping takes no argument"},
        {"Later", {}, 0, {}, ""},
        {"Nothing", {}, 0, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation + (" with " + DescribeArgument(c.argument)));
        journal.clear();
        std::string error;
        EXPECT_EQ(t.scene.Send(object, c.operation, c.argument, &error), c.receivers);
        EXPECT_EQ(journal, c.ran);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace crossing::platform
