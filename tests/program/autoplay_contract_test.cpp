#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "pedestrians/enemy_move1.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "program/autoplay_hands.h"
#include "program/autoplay_novice_policy.h"
#include "program/autoplay_player.h"
#include "program/autoplay_simple_policy.h"
#include "program/autoplay_view.h"
#include "program/game_start.h"
#include "signals/signal_control.h"
#include "support/game_scene.h"
#include "support/test_scene.h"
#include "vehicles/car1.h"

namespace crossing {
namespace {

using platform::Button;
using platform::Object;

constexpr float kFrame = 1.0f / 60.0f;

// Every widget use in the scene, by widget name, with the game time it happened at.
struct WidgetUse {
    std::string widget;
    float at = 0.0f;
};

class WidgetWatch {
public:
    explicit WidgetWatch(platform::Scene& scene) {
        for (Object* o : scene.Objects()) {
            const std::string name = o->name;
            if (auto* b = o->GetComponent<Button>()) {
                for (auto* handlers : {&b->onPress, &b->onRelease, &b->onClick})
                    handlers->push_back([this, name] { uses.push_back({name, clock}); });
            }
            if (auto* s = o->GetComponent<platform::Slider>())
                s->onChange.push_back([this, name](float) { uses.push_back({name, clock}); });
            if (auto* t = o->GetComponent<platform::Toggle>())
                t->onChange.push_back([this, name](bool) { uses.push_back({name, clock}); });
        }
    }

    float clock = 0.0f;
    std::vector<WidgetUse> uses;
};

// The game scene with a game running at level 1, as the autoplay runner starts it.
struct GameScene {
    testing::TestScene t;

    GameScene(int mode, int level) {
        testing::LoadGameScene(t, names::kStageScene);
        t.Frames(40);
        StartGameAtLevel(t.scene, mode, level);
    }
};

// Each policy, in each goal, over a minute of play: it works the two switches and nothing
// else, and never faster than a person could (the novice no faster than a new player).
class PolicyContract : public ::testing::TestWithParam<std::string> {};

TEST_P(PolicyContract, HoldsOnlyTheSwitchesAndNoFasterThanAPerson) {
    const std::string policy = GetParam();
    const int mostChanges = policy == "novice" ? NovicePolicy::kChangesPerSecond : SwitchHands::kChangesPerSecond;
    for (AutoplayGoal goal : {AutoplayGoal::Good, AutoplayGoal::Evil}) {
        SCOPED_TRACE(goal == AutoplayGoal::Good ? "good" : "evil");
        GameScene game(goal == AutoplayGoal::Good ? kGoodMode : kEvilMode, 1);
        WidgetWatch watch(game.t.scene);
        AutoplayPlayer player(game.t.scene, MakePolicy(policy, goal));
        for (int frame = 0; frame < 60 * 60; ++frame) {
            watch.clock += kFrame;
            player.Play(kFrame);
            game.t.loop.RunFrame(kFrame);
        }
        std::deque<float> lastSecond;
        for (const WidgetUse& use : watch.uses) {
            EXPECT_TRUE(use.widget == "PedestrianSwitch" || use.widget == "VehicleSwitch") << use.widget;
            while (!lastSecond.empty() && use.at - lastSecond.front() >= 1.0f - 1e-4f) lastSecond.pop_front();
            lastSecond.push_back(use.at);
            EXPECT_LE(lastSecond.size(), static_cast<std::size_t>(mostChanges)) << use.at;
        }
        if (policy == "idle")
            EXPECT_TRUE(watch.uses.empty());
        else
            EXPECT_FALSE(watch.uses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPolicy, PolicyContract, ::testing::Values("strong", "simple", "novice", "idle", "wrong"),
                         [](const auto& info) { return info.param; });

// The two switches, and the holds a restless policy asks for every frame.
struct SwitchBoard {
    testing::TestScene t;
    Button& pedestrians = t.scene.CreateObject("PedestrianSwitch").AddComponent<Button>();
    Button& vehicles = t.scene.CreateObject("VehicleSwitch").AddComponent<Button>();
    SwitchHands hands{t.scene};
};

TEST(AutoplayContract, HandsDelayChangesAskedTooSoonAndThenCatchUp) {
    SwitchBoard board;
    int changes = 0;
    SwitchHolds held;
    // Asked to flip both switches every frame for three seconds.
    for (int frame = 0; frame < 180; ++frame) {
        const bool want = frame % 2 == 0;
        board.hands.Apply({want, want}, kFrame);
        const SwitchHolds now{board.pedestrians.Held(), board.vehicles.Held()};
        changes += (now.pedestrian != held.pedestrian) + (now.vehicle != held.vehicle);
        held = now;
    }
    // Four changes in each second, shared between the two switches.
    EXPECT_EQ(changes, 3 * SwitchHands::kChangesPerSecond);

    // Asked for the same holds for a second, the hands get there.
    for (int frame = 0; frame < 60; ++frame) board.hands.Apply({true, false}, kFrame);
    EXPECT_TRUE(board.pedestrians.Held());
    EXPECT_FALSE(board.vehicles.Held());
}

// What a new player sees: all lamps at red, and whoever is put on the road.
struct NoviceWatch {
    NovicePolicy novice{AutoplayGoal::Good};
    PlayerView view;
    int frame = 0;

    // The novice's answer to the next frame, a sixtieth of a second after the last.
    SwitchHolds Next() {
        view.seenAt = static_cast<float>(frame++) * kFrame;
        return novice.Decide(view);
    }
};

const SeenMover kWalkerOnRoad{{1.0f, 0.0f, 2.0f}, {0.0f, 0.0f, -1.0f}, 1.5f};
const SeenMover kWalkerAtKerb{{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, 0.0f};

SeenMover CarApproaching(float distance) { return {{-distance, 0.0f, -2.0f}, {1.0f, 0.0f, 0.0f}, 9.0f}; }

TEST(AutoplayContract, TheNoviceActsOnWhatItSawAReactionTimeAgo) {
    // The empty road goes to the cars; from kAppears on, a walker on it gets the walkers'
    // green instead. The novice's hands follow each a reaction time later.
    constexpr float kAppears = 1.0f;
    constexpr float kLate = NovicePolicy::kReactionSeconds;
    constexpr float kNear = 1e-3f;
    NoviceWatch watch;
    for (int n = 0; n < 120; ++n) {
        const float t = static_cast<float>(n) * kFrame;
        if (t >= kAppears) watch.view.walkers = {kWalkerOnRoad};
        const SwitchHolds holds = watch.Next();
        SCOPED_TRACE(t);
        if (t < kLate - kNear) {
            EXPECT_EQ(holds, SwitchHolds{});
        } else if (t > kLate + kNear && t < kAppears + kLate - kNear) {
            EXPECT_EQ(holds, (SwitchHolds{false, true}));
        } else if (t > kAppears + kLate + kNear) {
            EXPECT_EQ(holds, (SwitchHolds{true, false}));
        }
    }
}

TEST(AutoplayContract, TheNoviceHeedsOnlyWhatIsNearTheCrossing) {
    // A car within the simple player's watch gets the road; beyond the novice's it does
    // not, and the walker waiting at the kerb goes.
    struct Case {
        float carDistance;
        SwitchHolds novice;
    };
    for (const Case& c :
         {Case{NovicePolicy::kAttention - 1.0f, {false, true}}, Case{NovicePolicy::kAttention + 1.0f, {true, false}}}) {
        SCOPED_TRACE(c.carDistance);
        NoviceWatch watch;
        watch.view.walkers = {kWalkerAtKerb};
        watch.view.vehicles = {CarApproaching(c.carDistance)};
        SwitchHolds holds;
        for (int n = 0; n < 60; ++n) holds = watch.Next();
        EXPECT_EQ(holds, c.novice);
        EXPECT_EQ(SimplePolicy(AutoplayGoal::Good).Decide(watch.view), (SwitchHolds{false, true}));
    }
}

TEST(AutoplayContract, TheNoviceChangesTheSwitchesAtMostTwiceASecond) {
    NoviceWatch watch;
    std::deque<float> lastSecond;
    int changes = 0;
    SwitchHolds held;
    // Someone steps onto the road and off it again every frame for three seconds: the simple
    // player would flip both switches every frame.
    for (int n = 0; n < 180; ++n) {
        watch.view.walkers.clear();
        if (n % 2 == 0) watch.view.walkers.push_back(kWalkerOnRoad);
        const SwitchHolds now = watch.Next();
        for (int change = (now.pedestrian != held.pedestrian) + (now.vehicle != held.vehicle); change > 0; --change) {
            ++changes;
            while (!lastSecond.empty() && watch.view.seenAt - lastSecond.front() >= 1.0f - 1e-4f)
                lastSecond.pop_front();
            lastSecond.push_back(watch.view.seenAt);
            EXPECT_LE(lastSecond.size(), static_cast<std::size_t>(NovicePolicy::kChangesPerSecond))
                << watch.view.seenAt;
        }
        held = now;
    }
    // From its first reaction on, two changes in each second.
    EXPECT_EQ(changes, 3 * NovicePolicy::kChangesPerSecond);
}

// A junction with one walker and one car, for the view.
struct SmallJunction {
    testing::TestScene t;
    SignalControl& lights = t.scene.CreateObject(names::kCrossroad).AddComponent<SignalControl>();
    Object& walkerObject = t.scene.CreateObject("Man");
    EnemyMove1& walker = walkerObject.AddComponent<EnemyMove1>();
    Object& carObject = t.scene.CreateObject("Sedan");
    Car1& car = carObject.AddComponent<Car1>();

    SmallJunction() {
        walkerObject.tag = names::kEnemyTag;
        walkerObject.transform.localPosition = {1.0f, 0.0f, 4.0f};
        walker.speed = 1.5f;
        carObject.tag = names::kCarTag;
        carObject.transform.localPosition = {-20.0f, 0.0f, 2.0f};
        // Facing +x, towards the crossing.
        carObject.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        car.speed = 9.0f;
        lights.pedestrianGo[SignalControl::kNormal] = {true, true, false, false, false, false};
        lights.vehicleGo[SignalControl::kNormal] = {false, false, false, true, false, false};
        lights.vehicleGo[SignalControl::kInverted] = {true, true, true, false, true, true};
    }
};

TEST(AutoplayContract, TheViewShowsWhatIsOnScreen) {
    SmallJunction j;
    j.lights.state = 3;
    j.lights.timer = 4.5f;
    j.lights.vehicleMode = SignalControl::kInverted;
    auto& game = j.t.scene.Shared<SharedGameState>();
    game.state = GameState::PLAYING;
    game.KPL = 12;
    game.SPL = 34;
    const PlayerView view = LookAtJunction(j.t.scene);
    EXPECT_TRUE(view.playing);
    EXPECT_EQ(view.killPoints, 12);
    EXPECT_EQ(view.savePoints, 34);
    EXPECT_EQ(view.signalStep, 3);
    EXPECT_FLOAT_EQ(view.signalTime, 4.5f);
    // Step 3 is the cars' green; the held switch turns it red.
    EXPECT_TRUE(view.cycleVehiclesGo);
    EXPECT_FALSE(view.vehiclesGo);
    ASSERT_EQ(view.walkers.size(), 1u);
    EXPECT_FLOAT_EQ(view.walkers[0].speed, 1.5f);
    EXPECT_FLOAT_EQ(view.walkers[0].position.z, 4.0f);
    ASSERT_EQ(view.vehicles.size(), 1u);
    EXPECT_FLOAT_EQ(view.vehicles[0].speed, 9.0f);
    EXPECT_GT(view.vehicles[0].heading.x, 0.99f);
    EXPECT_NEAR(DistanceToCrossing(view.vehicles[0]), 20.0f, 1e-4f);
}

// What a player cannot see on the screen does not reach the view.
TEST(AutoplayContract, HiddenStateLeavesTheViewAlone) {
    SmallJunction j;
    const PlayerView before = LookAtJunction(j.t.scene);
    j.walker.phase = EnemyMove1::kTurning;
    j.walker.triggerIndex = 7;
    j.walker.isAction = true;
    j.walker.isBreaking = true;
    j.car.destructCount = 3.0f;
    j.car.isRampage = true;
    j.car.isBreaking = true;
    j.car.combo = 2;
    j.t.scene.random.Value();
    EXPECT_EQ(LookAtJunction(j.t.scene), before);
}

}  // namespace
}  // namespace crossing
