/*
 * Plays the junction as a whole and checks its rules: who waits at which light, who is run over or
 * saved, what a blast does, and how the points and log lines come out. Most tests run a script
 * whose waits are set against the light cycle, then read the printed lists, counts and states in
 * the order the script asked for them. The last group builds the stage scene in this process and
 * inspects the templates themselves, since each walker must match the bodies it dies into and each
 * vehicle must carry the parts the rules lean on.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "pedestrians/dead_body.h"
#include "pedestrians/enemy_move1.h"
#include "pedestrians/spawn_point_horizontal.h"
#include "pedestrians/walk_cycle.h"
#include "platform/fx/mesh_explosion.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "scene/scene_list.h"
#include "support/run_game.h"
#include "support/test_scene.h"
#include "vehicles/car1.h"
#include "vehicles/self_destroy.h"
#include "vehicles/spawn_point_car.h"

namespace crossing::testing {
namespace {

using nlohmann::json;

// The light cycle starts with the scene: pedestrians go until 13 s (running from 10 s),
// everybody waits until 15 s, vehicles go until 25 s, everybody waits until 30 s.

// A level of the given mode with every spawn point stopped, so only what a test spawns moves.
std::string QuietGame(const std::string& button) {
    // The spawn points are stopped after the click that starts the level. The lights are left
    // alone, so a test built on this still has to time itself against the cycle.
    std::string script = "frames 40\nclick " + button + "\n";
    for (const char* point : {"SpawnPointPedestrian1", "SpawnPointPedestrian2", "SpawnPointPedestrian3",
                              "SpawnPointPedestrian4", "SpawnPointCar1", "SpawnPointCar2"})
        script += std::string("send ") + point + " StopSpawn\n";
    return script;
}

const json& Named(const json& list, const std::string& name) {
    // A miss returns a reference to this shared null, which stays valid after the call. A hit
    // refers into the caller's list, so that list must outlive it. Check for null before reading a
    // field where the entry may be absent.
    static const json none;
    for (const auto& entry : list)
        if (entry["name"] == name) return entry;
    return none;
}

// The message log as the last `log` printed it.
std::string Log(const GameRun& run) {
    const auto logs = run.All("log");
    // With no log printed the result is empty, so a search for a message fails as an ordinary
    // check.
    return logs.empty() ? std::string() : logs.back()["log"].get<std::string>();
}

TEST(JunctionScenario, AGoodGameFillsTheJunctionAndScoresSavesAndCleanPasses) {
    // The walkers are listed at three moments, 10 s apart, because one moment need not catch every
    // phase.
    const GameRun run = RunGame(
        "frames 40\nclick GoodButton\nwait 40\nobjects Enemy\nwait 10\nobjects Enemy\nwait 10\nobjects Enemy\n"
        "count Enemy\ncount Car\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::set<int> phases;
    // Phases from the three lists go into one set, which must come out as exactly 0, 1 and 2.
    for (const json& list : run.Lists())
        for (const auto& pedestrian : list) phases.insert(pedestrian["phase"].get<int>());
    EXPECT_EQ(phases, (std::set<int>{0, 1, 2}));
    const auto counts = run.All("count");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts[0]["count"], 0) << "pedestrians";
    EXPECT_GT(counts[1]["count"], 0) << "vehicles";
    // Finds the answer by a key it holds; SC appears in what the state command prints.
    const json& state = run.First("SC");
    EXPECT_EQ(state["state"], "PLAYING");
    EXPECT_GT(state["SC"], 0);
    EXPECT_GT(state["NK"], 0);
}

TEST(JunctionScenario, APedestrianWaitsAtTheKerbThroughRedAndCrossesAtGreen) {
    // Spawned at 16 s, while vehicles have their green, the walker is looked at while held at 18
    // s. At 32.5 s the cycle has started over at 30 s and it is on the road, and by 38.5 s it is
    // across.
    const GameRun run = RunGame(
        "wait 16\nspawn Alien 0 0 6.5 180\nwait 2\nobjects Enemy\nsignal\nwait 14.5\nobjects Enemy\nwait 6\n"
        "objects Enemy\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 1u);
    const json& held = lists[0][0];
    EXPECT_TRUE(held["isBreaking"]);
    EXPECT_EQ(held["speed"], 0.0);
    // It stopped where it came into the waiting band and waits there, on the pavement.
    EXPECT_GT(held["position"][2].get<double>(), 4.0);
    // With the check above this bounds the waiting place between z 4 and z 7; the walker was
    // spawned at 6.5.
    EXPECT_LT(held["position"][2].get<double>(), 7.0);
    EXPECT_EQ(run.First("SignalForPedestrian1")["SignalForPedestrian1"], json::array({"Alien"}));

    ASSERT_EQ(lists[1].size(), 1u);
    const json& walking = lists[1][0];
    EXPECT_FALSE(walking["isBreaking"]);
    EXPECT_GT(walking["speed"].get<double>(), 1.0);
    EXPECT_LT(walking["position"][2].get<double>(), 4.0) << "onto the road";
    EXPECT_TRUE(lists[2].empty()) << "the far end wall takes it";
}

// Wherever along the strip a walker's approach ends, on either side of the middle, its turn
// ends too: a walker left turning never runs, so one held at the kerb would stand for good.
TEST(JunctionScenario, EveryWalkerFinishesItsTurnWhereverItReachesTheStrip) {
    // Three walkers come from each end at several depths of the strip, on both sides of the road.
    // They are looked at about 11.5 s after the first wait begins, before the pedestrians' green
    // ends, so a red light isn't what holds them.
    std::string script = QuietGame("GoodButton") + "wait 1\n";
    for (const char* from : {"-20 0 6 90", "20 0 6 270", "-20 0 -6 90", "20 0 -6 270", "-20 0 5 90", "20 0 -7 270"})
        script += std::string("spawn Man ") + from + "\n";
    script += "wait 10.5\nobjects Enemy\n";
    const GameRun run = RunGame(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 1u);
    // The number is checked first: a walker that had already left would be missing from the list,
    // and the loop below would pass over it.
    ASSERT_EQ(lists[0].size(), 6u) << "nobody is saved yet: " << lists[0].dump();
    for (const json& walker : lists[0]) EXPECT_EQ(walker["phase"], EnemyMove1::kCrossing) << walker.dump();
}

TEST(JunctionScenario, AVehicleHeldAtTheStopLineLeavesWhenItsLightGoesGreen) {
    // The first look comes about 6 s in, while pedestrians have their green and the car must
    // stand. The second comes at about 17.5 s, inside the vehicles' green from 15 to 25 s.
    const GameRun run = RunGame("wait 1\nspawn GoldenCar -30 0.02 2 90\nwait 5\nobjects Car\nwait 11.5\nobjects Car\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 1u);
    const json& held = lists[0][0];
    EXPECT_EQ(held["speed"], 0.0);
    EXPECT_TRUE(held["isBreaking"]);
    // Stopped before the crossing strip at x -2.5, its 7-unit body included.
    EXPECT_LT(held["position"][0].get<double>() + 3.5, -3.0);
    // The lower bound shows that it drove up to the line from x -30 and did not just stop on the
    // way.
    EXPECT_GT(held["position"][0].get<double>(), -16.0);
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_FALSE(lists[1][0]["isBreaking"]);
    EXPECT_GT(lists[1][0]["position"][0].get<double>(), 0.0) << "through the crossing";
}

TEST(JunctionScenario, AVehicleRunsTwoPedestriansOverWithItsCombo) {
    // Both walkers stand in the car's lane well short of the stop line, so the lights play no
    // part. Coming from x -45, the car meets Ninja at -35 before Samurai at -31.
    const GameRun run = RunGame(QuietGame("GoodButton") +
                                "spawn Ninja -35 0 2 90\nspawn Samurai -31 0 2 90\nspawn Sports -45 0.02 2 90\n"
                                "wait 3\nlog\nstate\nobjects Car\ncount Dead\ncount Enemy\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = Log(run);
    const std::string first = "<color=red>Ninja被车撞      Sports [KP+100]</color>";
    const std::string second = "<color=red>Samurai被车撞      Sports (combo +1) [KP+86]</color>";
    ASSERT_NE(log.find(first), std::string::npos) << log;
    ASSERT_NE(log.find(second), std::string::npos) << log;
    // Compares places in the log, so the hits must also be reported in the order they happened.
    EXPECT_LT(log.find(first), log.find(second));
    const json& state = run.First("KP");
    EXPECT_EQ(state["KC"], 2);
    EXPECT_EQ(state["KP"], 100 + 86);
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 1u);
    ASSERT_EQ(lists[0].size(), 1u);
    // Counts both hits, while the log line of the second one says +1: the first hit has no combo
    // to report.
    EXPECT_EQ(lists[0][0]["combo"], 2);
    const auto counts = run.All("count");
    EXPECT_EQ(counts[0]["count"], 2) << "two dead bodies";
    EXPECT_EQ(counts[1]["count"], 0);
}

TEST(JunctionScenario, AVehicleFallingForFiveSecondsOverheatsForItsPoints) {
    // The two looks fall at 4.9 and 5.2 s of falling, on either side of the five second limit. The
    // car starts 200 up so that it is still in the air by then.
    const GameRun run = RunGame(QuietGame("GoodButton") +
                                "spawn Sports -30 200 20 90\nwait 4.9\nobjects Car\nwait 0.3\nobjects Car\n"
                                "objects Blast\nlog\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_FALSE(lists[0][0]["checkSphere"]);
    EXPECT_TRUE(lists[1].empty()) << "blown up";
    EXPECT_EQ(lists[2].size(), 1u) << "its blast sphere";
    EXPECT_NE(Log(run).find("<color=orange>Sports overheated and exploded [KP+39]</color>"), std::string::npos);
    const json& state = run.First("KP");
    EXPECT_EQ(state["KP"], 39);
    EXPECT_EQ(state["DE"], 1);
}

TEST(JunctionScenario, ABlastKillsForTriplePointsAndEnragesAWaitingVehicle) {
    // At 25 s both lights are red: a car waits at the stop line, a pedestrian on the far
    // kerb, and a bus dropped from high above blows up next to both.
    const GameRun run = RunGame(QuietGame("EvilButton") +
                                "wait 24.9\nspawn Sedan -25 0.02 2 90\nspawn Alien -4.5 0 4.5 180\n"
                                "spawn Bus -14.3 128 3.3 90\nwait 5.9\nlog\nstate\nobjects Car\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = Log(run);
    EXPECT_NE(log.find("<color=orange>Bus overheated and exploded [KP+6]</color>"), std::string::npos) << log;
    EXPECT_NE(log.find("<color=red>Alien被车撞      explosion (explosion x3) [KP+300]</color>"), std::string::npos)
        << log;
    EXPECT_NE(log.find("<color=yellow>Sedan got out of temper by getting involved an explosion!</color>"),
              std::string::npos)
        << log;
    const json& state = run.First("KP");
    // The bus brings 6 points of its own and the pedestrian 100 times 3, as the log line states;
    // 306 is past the 200 the level asks for.
    EXPECT_EQ(state["KP"], 6 + 300);
    EXPECT_TRUE(state["qualified"]) << "past Evil level 1's 200";
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 1u);
    const json& sedan = Named(lists[0], "Sedan");
    // The lookup gives null if the car was destroyed too, and the fields read below need a real
    // entry.
    ASSERT_FALSE(sedan.is_null());
    EXPECT_TRUE(sedan["isRampage"]);
    EXPECT_FALSE(sedan["isBreaking"]) << "a rampage ignores the red light";
}

TEST(JunctionScenario, PedestriansReachingTheFarEndWallAreSavedWalkingOrRunning) {
    // One walks off at 1 s; the other arrives in the last seconds of green and runs.
    const GameRun run = RunGame(QuietGame("GoodButton") +
                                "spawn Alien 0 0 6.5 180\nwait 9.5\nspawn Ninja 0 0 -6.5 0\nwait 6\nlog\nstate\n"
                                "count Enemy\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::string log = Log(run);
    // The run of spaces before the number is part of the message, so this has to match it
    // character for character.
    EXPECT_NE(log.find("<color=cyan>Alien安全通过[SP+           100]</color>"), std::string::npos) << log;
    EXPECT_NE(log.find("<color=cyan>Ninja安全通过(运行x2) [SP+             200]</color>"), std::string::npos) << log;
    const json& state = run.First("SP");
    EXPECT_EQ(state["SC"], 2);
    // The walker pays 100 and the runner twice that, 300 together.
    EXPECT_EQ(state["SP"], 100 + 200);
    EXPECT_EQ(run.First("count")["count"], 0);
}

TEST(JunctionScenario, TheSwitchesLetWaitingVehiclesGoAndStopWalkingPedestrians) {
    // Four lists come back in order: the car held at red, the car with its switch held, the walker
    // at that same moment, and the walker once its own switch is held too. The whole script stays
    // inside the first green, so changes come from the switches and not from the cycle.
    const GameRun run = RunGame(QuietGame("GoodButton") +
                                "spawn Sedan -25 0.02 2 90\nwait 2.5\nobjects Car\nspawn Alien 0 0 7.8 180\n"
                                "hold VehicleSwitch\nwait 1\nobjects Car\nobjects Enemy\nsignal\n"
                                "hold PedestrianSwitch\nwait 1.5\nobjects Enemy\nsignal\n"
                                "release PedestrianSwitch\nrelease VehicleSwitch\nsignal\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 4u);
    for (const json& list : lists) ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(lists[0][0]["speed"], 0.0) << "held at red in step 0";
    EXPECT_FALSE(lists[1][0]["isBreaking"]);
    EXPECT_GT(lists[1][0]["speed"].get<double>(), 5.0);
    EXPECT_FALSE(lists[2][0]["isBreaking"]) << "pedestrians keep their green";
    EXPECT_GT(lists[2][0]["speed"].get<double>(), 1.0);
    EXPECT_TRUE(lists[3][0]["isBreaking"]);
    EXPECT_EQ(lists[3][0]["speed"], 0.0);
    // It was spawned at z 7.8 and had walked for a second before the switch stopped it, still
    // short of the road.
    EXPECT_GT(lists[3][0]["position"][2].get<double>(), 4.0) << "stopped on the kerb";

    const auto signals = run.All("vehicleMode");
    ASSERT_EQ(signals.size(), 3u);
    // The step is still 0 with a switch held: the switches show as modes beside the cycle and
    // don't move it on.
    EXPECT_EQ(signals[0]["state"], 0);
    EXPECT_EQ(signals[0]["vehicleMode"], 1);
    EXPECT_EQ(signals[0]["pedeMode"], 0);
    EXPECT_EQ(signals[1]["pedeMode"], 1);
    // Read straight after the releases with no frame between, so letting go must take effect at
    // once.
    EXPECT_EQ(signals[2]["pedeMode"], 0);
    EXPECT_EQ(signals[2]["vehicleMode"], 0);
}

TEST(JunctionScenario, RightHandTrafficMirrorsTheVehicleFurnitureAcrossTheRoad) {
    // Switch the side in the settings, abort, and start again: the mirror is made at game start.
    const GameRun run = RunGame(
        "frames 40\nclick GoodButton\nclick ConfigButton\nset LeftTrafficToggle off\nclick AbortButton\n"
        "click AbortConfirmButton\nwait 3.2\nclick FailedPanel\nframes 2\nclick GoodButton\n"
        "send SpawnPointCar1 StopSpawn\nsend SpawnPointCar2 StopSpawn\nobjects SpawnPoint\nobjects SignalForCar\n"
        "spawn Sedan -25 0.02 -2 90\nwait 2.5\nobjects Car\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lists = run.Lists();
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(Named(lists[0], "SpawnPointCar1")["position"], json::array({-55.0, 0.02, -2.0}));
    // Checked beside the car's point because the mirror is for vehicle furniture: this one is
    // expected on the strip at z 6.
    EXPECT_EQ(Named(lists[0], "SpawnPointPedestrian1")["position"], json::array({-20.0, 0.0, 6.0}));
    EXPECT_EQ(Named(lists[1], "StopLine1")["position"][2], -2.0);
    ASSERT_EQ(lists[2].size(), 1u);
    EXPECT_EQ(lists[2][0]["speed"], 0.0) << "held by the mirrored stop line";
    EXPECT_TRUE(lists[2][0]["isBreaking"]);
}

TEST(JunctionScenario, TheSameSeedAndScriptGiveTheSameRun) {
    // The script takes in ordinary spawning, a held switch and a falling bus, so the comparison
    // covers chance and physics together. About 45 s are played.
    const std::string script =
        "frames 40\nclick EvilButton\nwait 20\nhold VehicleSwitch\nwait 15\nrelease VehicleSwitch\n"
        "spawn Bus -14 128 3 90\nwait 10\nstate\nobjects Enemy\nobjects Car\nobjects Dead\nlog\n";
    const GameRun first = RunGame(script, {"--seed", "7"});
    const GameRun second = RunGame(script, {"--seed", "7"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // Two runs that printed nothing would be equal as well.
    ASSERT_FALSE(first.lines.empty());
    EXPECT_EQ(first.lines, second.lines);
}

TEST(JunctionScenario, SpawnRefusesUnknownTemplatesAndBadNumbers) {
    // The three bad lines are an unknown name, a word in place of a number, and a missing Z. The
    // count after them still gets an answer, so an error marks the run as failed without ending
    // it.
    const GameRun run = RunGame("spawn Nobody 0 0 0\nspawn Man 0 up 0\nspawn Man 1 2\ncount Enemy\n");
    EXPECT_EQ(run.exitCode, 1);
    const auto errors = run.All("error");
    ASSERT_EQ(errors.size(), 3u);
    const std::string unknown = errors[0]["error"];
    // Searching backwards from position 0 can match nowhere but at the start, so this asks whether
    // the message begins with the text.
    EXPECT_EQ(unknown.rfind("no template named \"Nobody\"; the templates are ", 0), 0u) << unknown;
    // The spaces on both sides make it match a whole name in the list, not a part of a longer one.
    EXPECT_NE(unknown.find(" Trailer "), std::string::npos);
    EXPECT_NE(errors[1]["error"].get<std::string>().find("\"up\" is not a number"), std::string::npos);
    EXPECT_EQ(errors[2]["error"], "usage: spawn TEMPLATE X Y Z [YAW]");
    EXPECT_EQ(run.First("count")["count"], 0);
}

// The junction's templates, looked at in a scene of the test's own.
class JunctionTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes have to be known before one is loaded by name, and the load is carried
        // through here so that a test finds its objects in place.
        scene::RegisterScenes(game.scene);
        game.scene.LoadScene(names::kStageScene);
        game.scene.ProcessSceneLoad();
    }

    template <class T>
    const T& On(const char* name) const {
        const platform::Object* o = game.scene.Find(name);
        // The function returns a reference, so it can't stop the test at this point. The name must
        // exist and carry a T, because the next line dereferences both.
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<T>();
    }
    platform::Object& Make(const std::string& name) {
        // The quaternion takes w first, so this is no rotation, and the object stands at the
        // origin.
        return game.scene.Instantiate(name, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    // GoogleTest builds the fixture anew for each test, so objects made by one are not there for
    // the next.
    TestScene game;
};

// Every object below o by its path of names, which is what the pose copy follows.
void CollectPaths(const platform::Object& o, const std::string& prefix, std::set<std::string>& paths) {
    for (const platform::Object* child : o.transform.Children()) {
        // The starting object is left out of its own paths: a child A with a child B gives "A" and
        // "A/B". That lets trees whose roots have different names be compared. Siblings of the
        // same name would fall together into one entry.
        paths.insert(prefix + child->name);
        CollectPaths(*child, prefix + child->name + "/", paths);
    }
}

std::vector<platform::Object*> Tagged(platform::Object& root, const platform::Tag& tag) {
    std::vector<platform::Object*> found;
    // Walks the tree with a stack of its own, root included. The order found is not the order of
    // the children, so callers should rely on the number or on a single match.
    std::vector<platform::Object*> open{&root};
    while (!open.empty()) {
        platform::Object* o = open.back();
        open.pop_back();
        if (o->tag == tag) found.push_back(o);
        for (platform::Object* child : o->transform.Children()) open.push_back(child);
    }
    return found;
}

TEST_F(JunctionTemplates, EveryPedestrianKindDiesIntoBodiesThatTakeItsPose) {
    const std::vector<std::string>& kinds = On<SpawnPointHorizontal>("SpawnPointPedestrian1").enemyKind;
    ASSERT_EQ(kinds.size(), 26u);
    // Slot 0 is a blank, so the 26 entries hold 25 kinds and the loop below starts at 1.
    EXPECT_TRUE(kinds[0].empty());
    for (const char* other : {"SpawnPointPedestrian2", "SpawnPointPedestrian3", "SpawnPointPedestrian4"})
        EXPECT_EQ(On<SpawnPointHorizontal>(other).enemyKind, kinds) << other;
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        ASSERT_TRUE(game.scene.HasTemplate(kinds[k])) << k;
        platform::Object& walker = Make(kinds[k]);
        const auto* move = walker.GetComponent<EnemyMove1>();
        ASSERT_NE(move, nullptr) << kinds[k];
        std::set<std::string> bones;
        CollectPaths(walker, "", bones);
        EXPECT_GE(bones.size(), 11u) << kinds[k];
        const auto* cycle = walker.GetComponent<WalkCycle>();
        ASSERT_NE(cycle, nullptr) << kinds[k] << ": its bones walk";
        // Nine bones are named by the walk, and each must be set and hang below a parent.
        for (const platform::ObjectRef& bone :
             {cycle->spine, cycle->upperLeg[0], cycle->upperLeg[1], cycle->lowerLeg[0], cycle->lowerLeg[1],
              cycle->upperArm[0], cycle->upperArm[1], cycle->lowerArm[0], cycle->lowerArm[1]})
            EXPECT_TRUE(bone.Get() != nullptr && bone.Get()->transform.Parent() != nullptr) << kinds[k];
        // A body lies on the road until it is removed: it never goes limp through it first.
        auto expectLiesUntilRemoved = [&](const platform::Object& dead) {
            const auto* lying = dead.GetComponent<DeadBody>();
            ASSERT_NE(lying, nullptr) << dead.name;
            EXPECT_NE(lying->root.Get(), nullptr) << dead.name;
            const auto* removal = dead.GetComponent<SelfDestroy>();
            ASSERT_NE(removal, nullptr) << dead.name;
            // The time to fall through must not come before the removal, and the fade must be over
            // by then: a fade starting at 5 s and lasting 1 s needs a removal at 6 s or later.
            EXPECT_GE(removal->fallTime, removal->destroyTime) << dead.name;
            EXPECT_LE(lying->fadeStart + lying->fadeTime, removal->destroyTime) << dead.name << ": gone once faded";
        };

        ASSERT_TRUE(game.scene.HasTemplate(move->deadBodyPC)) << kinds[k];
        platform::Object& ragdoll = Make(move->deadBodyPC);
        EXPECT_EQ(ragdoll.tag, names::kDeadTag);
        std::set<std::string> parts;
        CollectPaths(ragdoll, "", parts);
        // The sets must be equal both ways: a bone missing from the ragdoll fails, and so does an
        // extra part.
        EXPECT_EQ(parts, bones) << kinds[k] << ": every bone of the walker, and nothing else, goes limp";
        EXPECT_EQ(ragdoll.GetComponentsInChildren<platform::RigidBody>().size(), bones.size()) << kinds[k];
        // One joint fewer than bones, because the topmost part has nothing to hang from: 11 bones
        // make 11 rigid bodies and 10 joints.
        EXPECT_EQ(ragdoll.GetComponentsInChildren<platform::CharacterJoint>().size(), bones.size() - 1) << kinds[k];
        expectLiesUntilRemoved(ragdoll);

        ASSERT_TRUE(game.scene.HasTemplate(move->deadBodyMobile)) << kinds[k];
        platform::Object& body = Make(move->deadBodyMobile);
        EXPECT_EQ(body.tag, names::kDeadTag);
        ASSERT_FALSE(body.transform.Children().empty());
        // The bare name is looked up among full paths, so it matches only a part that sits
        // directly below the walker's root.
        EXPECT_TRUE(bones.count(body.transform.Children()[0]->name)) << kinds[k] << ": its one part takes a pose";
        expectLiesUntilRemoved(body);
    }
}

TEST_F(JunctionTemplates, EveryVehicleKindHasItsWheelsItsBlastAndARearZoneToQueueBehind) {
    const std::vector<std::string>& kinds = On<SpawnPointCar>("SpawnPointCar1").carKind;
    ASSERT_EQ(kinds.size(), 26u);
    EXPECT_TRUE(kinds[0].empty());
    EXPECT_EQ(On<SpawnPointCar>("SpawnPointCar2").carKind, kinds);
    int trailers = 0;
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        ASSERT_TRUE(game.scene.HasTemplate(kinds[k])) << k;
        platform::Object& vehicle = Make(kinds[k]);
        const auto* car = vehicle.GetComponent<Car1>();
        ASSERT_NE(car, nullptr) << kinds[k];
        const bool trailer = kinds[k] == Car1::kTrailerName;
        trailers += trailer ? 1 : 0;
        // The trailer is the one kind with 14 wheels; the others must have 4.
        EXPECT_EQ(Tagged(vehicle, names::kWheelTag).size(), trailer ? 14u : 4u) << kinds[k];
        EXPECT_TRUE(game.scene.HasTemplate(car->explosion)) << kinds[k];
        EXPECT_TRUE(game.scene.HasTemplate(car->explosionSphere)) << kinds[k];
        EXPECT_NE(vehicle.GetComponentInChildren<platform::MeshExplosion>(true), nullptr) << kinds[k];

        const auto* hull = vehicle.GetComponent<platform::BoxCollider>();
        ASSERT_NE(hull, nullptr) << kinds[k];
        EXPECT_FALSE(hull->IsTrigger());
        const auto rears = Tagged(vehicle, names::kBodyTag);
        // Exactly one rear zone is allowed, and the checks below read the first match.
        ASSERT_EQ(rears.size(), 1u) << kinds[k];
        const auto* zone = rears[0]->GetComponent<platform::BoxCollider>();
        ASSERT_NE(zone, nullptr) << kinds[k];
        EXPECT_TRUE(zone->IsTrigger());
        // Wholly behind the vehicle, so it never holds up the vehicle it belongs to.
        const float zoneFront = rears[0]->transform.localPosition.z + zone->center.z + zone->halfExtents.z;
        // The vehicle faces +z, so its rear edge is the centre less the half length. A hull
        // centred on 0 with half length 2 ends at -2, and a zone centred on -3 with half length
        // 0.8 reaches -2.2, which clears it.
        EXPECT_LT(zoneFront, hull->center.z - hull->halfExtents.z) << kinds[k];
    }
    // Shows that the 14-wheel case was really met, and met once, among the kinds.
    EXPECT_EQ(trailers, 1);
}

}  // namespace
}  // namespace crossing::testing
