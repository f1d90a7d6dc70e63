/*
 * Plays scripted games and checks what becomes of pedestrians struck by a vehicle or a blast, and
 * of the bodies left behind. A script is built by joining strings: a quiet road first, then the
 * spawn lines, then the lines that print the state. Where the course of a hit matters, the printed
 * lists are paired back into samples, the first sample with a body is found, and the checks count
 * samples from there. The writer and the reader of those lists must therefore agree on their
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "support/run_game.h"

namespace crossing::testing {
namespace {

using nlohmann::json;

// Turns a count of frames into seconds, for instance 6 frames into 0.1 s.
constexpr float kFrame = 1.0f / 60.0f;

// An Endless game with every spawn point stopped and the vehicle switch held, so only
// what a test spawns moves and vehicles drive through the crossing.
std::string QuietRoad() {
    std::string script = "frames 40\nclick EndlessButton\n";
    for (const char* point : {"SpawnPointPedestrian1", "SpawnPointPedestrian2", "SpawnPointPedestrian3",
                              "SpawnPointPedestrian4", "SpawnPointCar1", "SpawnPointCar2"})
        script += std::string("send ") + point + " StopSpawn\n";
    // The hold comes last, so whatever a test appends to this script runs with the switch already
    // held.
    return script + "hold VehicleSwitch\n";
}

// A list of the pedestrians and one of the bodies after each of `frames` frames, every
// `every` frames.
std::string Watch(int frames, int every = 1) {
    // The pedestrians are printed before the bodies, the order in which Samples pairs them.
    // Watch(540, 6) gives 90 pairs, 0.1 s apart; a count that is no multiple of the interval runs
    // past it, so 10 by 4 plays 12 frames.
    std::string script;
    for (int f = 0; f < frames; f += every)
        script += "frames " + std::to_string(every) + "\nobjects Enemy\nobjects Dead\n";
    return script;
}

struct Sample {
    json pedestrians;
    json bodies;
};

std::vector<Sample> Samples(const GameRun& run) {
    std::vector<Sample> samples;
    const std::vector<json> lists = run.Lists();
    // Lists are taken two at a time and an odd last one is dropped. A script read this way may
    // print no other list before the watched ones, or pedestrians and bodies would change places.
    for (std::size_t i = 0; i + 1 < lists.size(); i += 2) samples.push_back({lists[i], lists[i + 1]});
    return samples;
}

glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// The first sample with a body, and where the pedestrian was in the sample before.
struct Hit {
    // An index into the samples, not a frame number: with a list every 6 frames, one step is 6
    // frames.
    std::size_t at = 0;
    glm::vec3 stood{0.0f};
};

// None when no body ever lay in the road: the tests stop there instead of reading a body
// that is not in the list.
std::optional<Hit> FindHit(const std::vector<Sample>& samples) {
    // Starts at 1 because the sample before the hit is read for the pedestrian's place.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].bodies.empty()) continue;
        // An ASSERT can't be used in a function that returns a value, so the missing pedestrian is
        // recorded here and the line below falls back to the origin instead of reading an empty
        // list.
        EXPECT_EQ(samples[i - 1].pedestrians.size(), 1u);
        return Hit{
            i, samples[i - 1].pedestrians.empty() ? glm::vec3(0.0f) : Vec(samples[i - 1].pedestrians[0]["position"])};
    }
    return std::nullopt;
}

constexpr const char* kNobodyHit = "nobody was hit: no body lay in the road in any sample";

// The car gets a second to pick up speed from x -22 before the man is put in its lane at x 0.
const std::string kRunOver = QuietRoad() + "spawn Estate -22 0 2 90\nframes 60\nspawn Man 0 0 2.3 180\n";

TEST(HitScenario, AFullSpeedRunOverThrowsTheBodyAlongTheCarsWayAndItCrumples) {
    const GameRun run = RunGame(kRunOver + Watch(120));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto samples = Samples(run);
    const std::optional<Hit> found = FindHit(samples);
    ASSERT_TRUE(found) << kNobodyHit;
    const Hit hit = *found;
    // The checks below index up to 60 samples past the hit. With one frame to a sample that is a
    // second, and index +36 is 0.6 s.
    ASSERT_LT(hit.at + 60, samples.size());
    ASSERT_EQ(samples[hit.at].bodies.size(), 1u);
    EXPECT_FALSE(samples[hit.at].bodies[0]["settled"]);
    EXPECT_GT(samples[hit.at].bodies[0]["speed"].get<float>(), 10.0f) << "it starts at the car's speed";

    // Down by about half a second; the car faces +x.
    EXPECT_LT(samples[hit.at + 36].bodies[0]["top"].get<float>(), 0.6f);
    const json& later = samples[hit.at + 60].bodies[0];
    const glm::vec3 root = Vec(later["root"]);
    EXPECT_GE(root.x - hit.stood.x, 1.5f) << "thrown along the car's way";
    EXPECT_LT(later["top"].get<float>(), 0.6f) << "crumpled";
    EXPECT_GT(root.y, 0.0f) << "on the road, not in it";
}

TEST(HitScenario, ABlastThrowsAStandingPedestrianOutwardFromItsCentre) {
    // The same point as in the ExplosionSphere line of the script; change both together.
    const glm::vec3 centre{2.0f, 0.9f, 6.0f};
    const GameRun run =
        RunGame(QuietRoad() + "spawn Man 0 0 6 180\nframes 1\nspawn ExplosionSphere 2 0.9 6\n" + Watch(90));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto samples = Samples(run);
    const std::optional<Hit> found = FindHit(samples);
    ASSERT_TRUE(found) << kNobodyHit;
    const Hit hit = *found;
    ASSERT_LT(hit.at + 60, samples.size());
    // The man stands about 2.2 from the centre (2 along x, 0.9 in height), so a second later the
    // body must be some 4.2 away.
    const float before = glm::distance(hit.stood, centre);
    const glm::vec3 root = Vec(samples[hit.at + 60].bodies[0]["root"]);
    EXPECT_GE(glm::distance(root, centre), before + 2.0f);
    EXPECT_LT(root.x, hit.stood.x) << "away from the blast, which was at +x";
}

TEST(HitScenario, ABlastShovesABodyAlreadyLyingInTheRoad) {
    // The body is spawned as a ragdoll and left 3 s to settle. This script prints two lists of
    // bodies, before and after the blast, so they are read directly and not through Samples.
    const GameRun run = RunGame(QuietRoad() +
                                "spawn ManRagdoll 0 0 6 90\nframes 180\nobjects Dead\n"
                                "spawn ExplosionSphere 3 0.5 6\nframes 30\nobjects Dead\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<json> lists = run.Lists();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 1u);
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_TRUE(lists[0][0]["settled"]) << "it lay still before the blast";
    const glm::vec3 centre{3.0f, 0.5f, 6.0f};
    EXPECT_GT(glm::distance(Vec(lists[1][0]["root"]), centre), glm::distance(Vec(lists[0][0]["root"]), centre) + 1.0f);
}

TEST(HitScenario, ABodyComesToRestThenFadesAndIsRemovedOnTimeWithoutSinking) {
    const GameRun run = RunGame(kRunOver + Watch(540, 6));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto samples = Samples(run);
    const std::optional<Hit> found = FindHit(samples);
    ASSERT_TRUE(found) << kNobodyHit;
    const Hit hit = *found;
    // Ends on the last sample in the unbroken run that still has a body, which makes last + 1 the
    // first sample without one.
    std::size_t last = hit.at;
    while (last + 1 < samples.size() && !samples[last + 1].bodies.empty()) ++last;
    ASSERT_LT(last + 1, samples.size()) << "the body was never removed";
    // Removed 6 s after it appeared, give or take a sample.
    EXPECT_NEAR(static_cast<float>(last + 1 - hit.at) * 6.0f * kFrame, 6.0f, 0.11f);

    // It comes to rest before it starts to fade, and stays at rest.
    float restedAt = -1.0f;
    // Moving again clears restedAt, so it ends as the start of the final unbroken rest: settled at
    // 0.8 s, moving at 1.0 s and settled at 1.2 s leaves 1.2.
    for (std::size_t i = hit.at; i <= last; ++i) {
        const json& body = samples[i].bodies[0];
        const float age = static_cast<float>(i - hit.at) * 6.0f * kFrame;
        if (!body["settled"].get<bool>())
            restedAt = -1.0f;
        else if (restedAt < 0.0f)
            restedAt = age;
        EXPECT_GT(Vec(body["root"]).y, 0.05f) << "above the road at " << age << " s";
        if (age < 4.8f) {
            EXPECT_EQ(body["opacity"], 1.0) << age;
        }
    }
    // Checked apart from the upper limit, because the -1 of a body that never came to rest would
    // pass that one.
    EXPECT_GE(restedAt, 0.0f);
    EXPECT_LT(restedAt, 4.5f);
    EXPECT_LT(samples[last].bodies[0]["opacity"].get<float>(), 0.5f) << "faded before it went";
}

TEST(HitScenario, AVehicleRollsOverBodiesInItsLaneAndKeepsItsCourse) {
    // The bodies lie at z 1.5 and 2.5, on either side of the car's line at z 2, and have 2 s to
    // settle first. To pass x 15 from -22 in 200 frames, the car must average about 11 units a
    // second over them.
    const GameRun run = RunGame(QuietRoad() +
                                "spawn ManRagdoll -2 0 1.5 90\nspawn ManRagdoll 3 0 2.5 0\nframes 120\n"
                                "spawn Estate -22 0 2 90\nframes 200\nobjects Car\nobjects Dead\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const std::vector<json> lists = run.Lists();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 1u);
    const json& car = lists[0][0];
    const glm::vec3 at = Vec(car["position"]);
    EXPECT_GT(at.x, 15.0f) << "past the bodies";
    EXPECT_NEAR(at.z, 2.0f, 0.35f) << "still in its lane";
    EXPECT_EQ(car["destructCount"], 0.0) << "never off its wheels";
    EXPECT_EQ(lists[1].size(), 2u);
}

TEST(HitScenario, TheSameHitGivesTheSameBodiesTwice) {
    const std::string script = kRunOver + Watch(90, 10);
    const GameRun first = RunGame(script, {"--seed", "4"});
    const GameRun second = RunGame(script, {"--seed", "4"});
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // Two runs in which nobody was hit could match as well; this key is read from bodies, so
    // finding it shows there was one to compare.
    EXPECT_NE(first.output.find("\"top\""), std::string::npos);
    EXPECT_EQ(first.output, second.output);
}

}  // namespace
}  // namespace crossing::testing
