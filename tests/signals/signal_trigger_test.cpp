/*
 * Tests the two crossing guards that pass the signal on to pedestrians, mostly by calling their
 * trigger handlers and rule methods directly instead of waiting for physics contacts. On entry a
 * guard takes a tagged pedestrian heading its way, gives it a number, lists it and applies the
 * current signal; on exit it lifts the stop and drops that entry. MultipleControl applies the
 * signal again to those still listed. The Guards fixture supplies the controller, whose step and
 * mode the tests set by hand, and the last test checks that a game reset reaches both guards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "flow/driver_fixture.h"
#include "pedestrians/enemy_move1.h"
#include "platform/physics/collider.h"
#include "signals/signal_control.h"
#include "signals/signal_trigger1.h"
#include "signals/signal_trigger2.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// The controller with both guards under it, and markers at any z the case needs.
struct Guards {
    // Declaration order matters: the scene, the root and the guards below it are each built from a
    // member above.
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    platform::Object& root = scene.CreateObject(names::kCrossroad);
    SignalControl& signal = root.AddComponent<SignalControl>();
    platform::Object& guard1Object = scene.CreateObject(names::kSignalForPedestrian1, &root);
    SignalTrigger1& guard1 = guard1Object.AddComponent<SignalTrigger1>();
    platform::Object& guard2Object = scene.CreateObject(names::kSignalForPedestrian2, &root);
    SignalTrigger2& guard2 = guard2Object.AddComponent<SignalTrigger2>();

    // Runs after all three components exist, so they start together, and its zero length leaves
    // the signal at the beginning of step 0.
    Guards() { t.Frames(1, 0.0f); }

    // A still pedestrian with its collider on its root, heading for a marker at that z.
    EnemyMove1& Pedestrian(float destinationZ, const platform::Tag& tag = names::kEnemyTag) {
        platform::Object& marker = scene.CreateObject("Marker");
        marker.transform.localPosition = {0.0f, 0.0f, destinationZ};
        // Numbering from 1 gives each walker its own name, which is how Names tells list entries
        // apart.
        platform::Object& o = scene.CreateObject("Walker" + std::to_string(++made_));
        o.tag = tag;
        o.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f);
        auto& walker = o.AddComponent<EnemyMove1>();
        // Keeps the walker's own per-frame code out of the way, so the flags the tests read are
        // those the guard wrote.
        walker.enabled = false;
        walker.destination = marker.Ref();
        return walker;
    }
    static platform::Collider& ColliderOf(EnemyMove1& walker) {
        return *walker.GetObject().GetComponent<platform::Collider>();
    }
    // Lists the entries in order, and shows one whose object was destroyed as "(gone)" instead of
    // skipping it, so leftover entries stay visible to the tests.
    static std::vector<std::string> Names(const SignalTrigger& guard) {
        std::vector<std::string> names;
        for (const auto& entry : guard.inTrigger) names.push_back(entry.Get() ? entry.Get()->name : "(gone)");
        return names;
    }

private:
    int made_ = 0;
};

// One application of the signal rule: the table mode and step, the stop order before,
// and the flags after.
struct RuleCase {
    // Under 0 the walkers follow the timed signal; under 1 it is turned over, so step 0 stops them
    // and step 2 lets them go.
    int pedeMode;
    int step;
    bool breakingBefore;
    bool breakingAfter;
    bool running;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of RuleCase; failures
// then name the case in words.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "mode " << c.pedeMode << " step " << c.step << (c.breakingBefore ? " stopped" : " walking");
}

class SignalRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SignalRule, SetsTheStopAndRunningFlags) {
    const RuleCase& c = GetParam();
    Guards g;
    EnemyMove1& walker = g.Pedestrian(-9.0f);
    // In seven of the nine rows the flag starts opposite to its expected value, so the guard has
    // to write it to pass. The other two are step 1 under mode 0, where the run order leaves the
    // flag as it was.
    walker.isBreaking = c.breakingBefore;
    g.signal.pedeMode = c.pedeMode;
    g.signal.state = c.step;

    g.guard1.SingleControl(walker.GetObject());

    EXPECT_EQ(walker.isBreaking, c.breakingAfter);
    EXPECT_EQ(walker.isAction, c.running);
    // The guard keeps its own copy of the step and mode, refreshed by the call above.
    EXPECT_EQ(g.guard1.state, c.step);
    EXPECT_EQ(g.guard1.mode, c.pedeMode);
}

// Steps 2 and 5 are the two ends of the stretch in which walkers are stopped under mode 0 and
// released under mode 1.
INSTANTIATE_TEST_SUITE_P(Table, SignalRule,
                         ::testing::Values(RuleCase{0, 0, true, false, false}, RuleCase{0, 1, false, false, true},
                                           // A standing stop order survives the run order: it runs once lifted.
                                           RuleCase{0, 1, true, true, true}, RuleCase{0, 2, false, true, false},
                                           RuleCase{0, 5, false, true, false}, RuleCase{1, 0, false, true, false},
                                           RuleCase{1, 1, false, true, false}, RuleCase{1, 2, true, false, false},
                                           RuleCase{1, 5, true, false, false}));

// Which guard takes a pedestrian heading for a marker at that z.
struct SideCase {
    float destinationZ;
    bool guard1Takes;
    bool guard2Takes;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << "destination z " << c.destinationZ; }

class GuardSide : public ::testing::TestWithParam<SideCase> {};

TEST_P(GuardSide, EachGuardTakesOnlyItsDirection) {
    const SideCase& c = GetParam();
    Guards g;
    EnemyMove1& walker = g.Pedestrian(c.destinationZ);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(walker));
    g.guard2.OnTriggerEnter(Guards::ColliderOf(walker));
    EXPECT_EQ(g.guard1.inTrigger.size(), c.guard1Takes ? 1u : 0u);
    EXPECT_EQ(g.guard2.inTrigger.size(), c.guard2Takes ? 1u : 0u);
    // The condition reads as (guard 1 or guard 2 takes it) ? 1 : 0. A fresh guard's first number
    // is 1, and a pedestrian nobody took keeps 0.
    EXPECT_EQ(walker.triggerIndex, c.guard1Takes || c.guard2Takes ? 1 : 0);

    // Set by hand so the exits have something to lift. Both guards get the exit event, so one that
    // let go of a stranger would be caught by the z = 0 case, where the stop has to stay.
    walker.isBreaking = true;
    g.guard1.OnTriggerExit(Guards::ColliderOf(walker));
    g.guard2.OnTriggerExit(Guards::ColliderOf(walker));
    EXPECT_EQ(walker.isBreaking, !(c.guard1Takes || c.guard2Takes)) << "only its own guard's exit lifts the stop";
}

// Negative z belongs to the first guard and positive z to the second; exactly 0 belongs to
// neither.
INSTANTIATE_TEST_SUITE_P(Sides, GuardSide,
                         ::testing::Values(SideCase{-9.0f, true, false}, SideCase{9.0f, false, true},
                                           SideCase{0.0f, false, false}));

TEST(CrossingGuard, IgnoresBodiesNotTaggedEnemy) {
    Guards g;
    EnemyMove1& stranger = g.Pedestrian(-9.0f, names::kBodyTag);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(stranger));
    EXPECT_TRUE(g.guard1.inTrigger.empty());
    // A refused body does not use up a number either.
    EXPECT_EQ(g.guard1.newIndex, 0);
}

TEST(CrossingGuard, EntryAppliesTheSignalAtOnce) {
    Guards g;
    EnemyMove1& early = g.Pedestrian(-9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(early));
    EXPECT_FALSE(early.isAction) << "entering during step 0 only walks";

    // No frame runs between this change and the entry, so the run flag can only come from the
    // entry itself.
    g.signal.state = 1;
    EnemyMove1& late = g.Pedestrian(-9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(late));
    EXPECT_TRUE(late.isAction) << "entering during step 1 runs";

    g.signal.state = 3;
    EnemyMove1& red = g.Pedestrian(-9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(red));
    EXPECT_TRUE(red.isBreaking);
}

TEST(CrossingGuard, NumbersEntriesAcrossClearArrayAndEachGuardCountsAlone) {
    Guards g;
    EnemyMove1& a = g.Pedestrian(-9.0f);
    EnemyMove1& b = g.Pedestrian(-9.0f);
    EnemyMove1& across = g.Pedestrian(9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(a));
    g.guard1.OnTriggerEnter(Guards::ColliderOf(b));
    g.guard2.OnTriggerEnter(Guards::ColliderOf(across));
    EXPECT_EQ(a.triggerIndex, 1);
    EXPECT_EQ(b.triggerIndex, 2);
    // Third to enter overall but first for its own guard, so it gets 1 and not 3.
    EXPECT_EQ(across.triggerIndex, 1);

    // Sent by method name, so the string has to keep matching what the guard answers to.
    EXPECT_EQ(g.scene.Send(g.guard1Object, "ClearArray"), 1);
    EXPECT_TRUE(g.guard1.inTrigger.empty());
    // The list is empty but the counter stays at 2, which makes the next number 3. Starting over
    // could give two walkers the same number, and RemoveFromArray goes by number.
    EXPECT_EQ(g.guard1.newIndex, 2);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(a));
    EXPECT_EQ(a.triggerIndex, 3) << "re-entering gives a new number, never 1 again";
}

TEST(CrossingGuard, ExitLiftsTheStopEvenAtRedAndRemovesOnlyThatPedestrian) {
    Guards g;
    g.signal.state = 3;
    EnemyMove1& first = g.Pedestrian(-9.0f);
    EnemyMove1& second = g.Pedestrian(-9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(first));
    g.guard1.OnTriggerEnter(Guards::ColliderOf(second));
    ASSERT_TRUE(second.isBreaking);

    g.guard1.OnTriggerExit(Guards::ColliderOf(second));
    EXPECT_FALSE(second.isBreaking);
    // Holds the number of the pedestrian that has just left, here the second to enter.
    EXPECT_EQ(g.guard1.targetIndex, 2);
    EXPECT_EQ(Guards::Names(g.guard1), std::vector<std::string>{first.GetObject().name});

    // Step 3 is still a stop, so everyone listed is stopped again; the one that left is spared
    // only because its entry is gone.
    g.guard1.MultipleControl();
    EXPECT_FALSE(second.isBreaking) << "a pedestrian that has left is never stopped again";
    EXPECT_TRUE(first.isBreaking);
}

TEST(CrossingGuard, RemoveFromArrayTakesTheFirstMatchAndIgnoresUnknownNumbers) {
    Guards g;
    EnemyMove1& a = g.Pedestrian(-9.0f);
    EnemyMove1& b = g.Pedestrian(-9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(a));
    g.guard1.OnTriggerEnter(Guards::ColliderOf(b));
    const auto before = Guards::Names(g.guard1);

    // Numbers handed out so far are 1 and 2, so these lie just below, just above and negative.
    for (int unknown : {0, 3, -1}) g.guard1.RemoveFromArray(unknown);
    EXPECT_EQ(Guards::Names(g.guard1), before);

    // The argument is a pedestrian's number, not a place in the list: 1 removes a, whereas index 1
    // would have removed b.
    EXPECT_EQ(g.scene.Send(g.guard1Object, "RemoveFromArray", 1), 1);
    EXPECT_EQ(Guards::Names(g.guard1), std::vector<std::string>{b.GetObject().name});
}

TEST(CrossingGuard, SkipsPedestriansRemovedWithoutLeaving) {
    Guards g;
    EnemyMove1& gone = g.Pedestrian(-9.0f);
    EnemyMove1& staying = g.Pedestrian(-9.0f);
    g.guard1.OnTriggerEnter(Guards::ColliderOf(gone));
    g.guard1.OnTriggerEnter(Guards::ColliderOf(staying));
    // Destroyed with no exit event, so its entry stays in the guard's list and no longer leads to
    // an object.
    g.scene.Destroy(gone.GetObject());
    g.t.Frames(1, 0.0f);

    g.signal.state = 2;
    g.guard1.MultipleControl();
    // The dead entry comes first in the list, so this holds only if the guard passes over it and
    // carries on.
    EXPECT_TRUE(staying.isBreaking);
    g.guard1.RemoveFromArray(2);
    // Finding number 2 also has to get past the dead entry, which itself is left in place.
    EXPECT_EQ(Guards::Names(g.guard1), std::vector<std::string>{"(gone)"});
}

TEST(CrossingGuard, ResetEmptiesBothGuardsAndKeepsTheirCounters) {
    testing::DriverScene d;
    platform::Object& guard1Object = d.scene.CreateObject(names::kSignalForPedestrian1);
    auto& guard1 = guard1Object.AddComponent<SignalTrigger1>();
    platform::Object& guard2Object = d.scene.CreateObject(names::kSignalForPedestrian2);
    auto& guard2 = guard2Object.AddComponent<SignalTrigger2>();
    d.BootAndSignIn();
    platform::Object& waiting = d.scene.CreateObject("Waiting");
    // The casts give the braced list a single element type; the two guard classes differ and the
    // loop needs their shared base.
    for (SignalTrigger* guard : {static_cast<SignalTrigger*>(&guard1), static_cast<SignalTrigger*>(&guard2)}) {
        guard->inTrigger.push_back(waiting.Ref());
        // A value that is neither zero nor the list's length of 1, so a counter that was cleared
        // or recounted would show.
        guard->newIndex = 4;
    }

    d.gc.Reset();

    EXPECT_TRUE(guard1.inTrigger.empty());
    EXPECT_TRUE(guard2.inTrigger.empty());
    EXPECT_EQ(guard1.newIndex, 4);
    EXPECT_EQ(guard2.newIndex, 4);
}

}  // namespace
}  // namespace crossing
