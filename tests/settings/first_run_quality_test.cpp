/*
 * Checks how a graphics level is chosen when the player has none stored. Two tests feed tables of
 * driver names and frame rates straight to IsSoftwareRenderer and QualityThatHolds. The others
 * load the stage scene through FirstRun, run frames of a fixed length and read the level back from
 * the preference store, the shared game state and the platform's quality settings, which have to
 * agree.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/runtime/quality_settings.h"
#include "program/game_start.h"
#include "settings/config_settings.h"
#include "settings/first_run_quality.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// The first Radeon row carries LLVM in its name and is still hardware, so that word alone must not
// decide. An empty name counts as not software.
TEST(FirstRunQuality, KnowsTheSoftwareRenderersByTheDriversNames) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"SwiftShader Device (Subzero)", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareRenderer(name), software) << name;
}

TEST(FirstRunQuality, GoesDownToTheLevelTheMeasuredRateSaysWillHold) {
    struct Case {
        int level;
        float measured;
        int holds;
    };
    // By the ratios in the rows, relative speed is 46 at level 3, 60 at 2 and 1, and 70 at 0. So
    // 29 at level 2 becomes 29 x 70/60 = 33.8 at 0, while 16 at level 3 reaches only 24.3 there.
    const Case cases[] = {
        {3, 29.0f, 2},  // 29 x 60/46 = 38
        {3, 20.0f, 0},  // 20 x 60/46 = 26 at 2 and at 1, 20 x 70/46 = 30 at 0
        {3, 16.0f, 0},  // not even the cheapest holds: the cheapest it is
        {5, 25.0f, 3},  // 4 costs as much as 5 on a slow renderer, so it is passed over
        {2, 29.0f, 0},  // 1 costs as much as 2
        {1, 29.0f, 0}, {0, 10.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualityThatHolds(c.level, c.measured), c.holds) << c.level << " at " << c.measured;
}

// The whole junction scene, as the window would open it on that device, with a store that
// may hold a level already; frames run at the rate given.
struct FirstRun {
    testing::TestScene t;

    FirstRun(const std::string& device, std::optional<int> stored) {
        // The device name and the stored level go in before the load, so the scene finds them from
        // its first frame.
        t.scene.Shared<DrawingDevice>().name = device;
        if (stored) t.prefs.SetInt(kGraphicsKey, *stored);
        testing::LoadGameScene(t, names::kStageScene);
    }
    std::optional<int> Stored() const {
        if (!t.prefs.HasKey(kGraphicsKey)) return std::nullopt;
        return t.prefs.GetInt(kGraphicsKey);
    }
    int Level() { return t.scene.Shared<SharedGameState>().graphicsQuality; }
};

TEST(FirstRunQuality, StoresOnlyTheLevelThatHoldsThirtyFramesASecond) {
    constexpr const char* kSoftware = "llvmpipe (LLVM 15.0.6, 256 bits)";
    constexpr const char* kCard = "AMD Radeon RX 6600";
    struct Case {
        const char* why;
        const char* device;
        float framesPerSecond;
        float seconds;
        std::optional<int> stored;
    };
    // The frame rate is imposed, so a lower level brings no speed here. On the card, 25 predicts
    // 25 x 60/46 = 32.6 at level 2; the next measurement still reads 25, predicts 29.2 at 0 and
    // settles for the cheapest.
    const Case cases[] = {
        {"software: at once, before any measurement", kSoftware, 60.0f, 0.2f, SoftwareRendererQuality()},
        {"software, and still slow at that", kSoftware, 20.0f, 3.0f, 0},
        {"a card at 25 frames a second: one measurement", kCard, 25.0f, 3.0f, 2},
        {"still slow after it: the next measurement", kCard, 25.0f, 6.0f, 0},
        {"a card that holds 30", kCard, 45.0f, 8.0f, std::nullopt},
        {"no window", "", 20.0f, 6.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FirstRun run(c.device, std::nullopt);
        run.t.Seconds(c.seconds, 1.0f / c.framesPerSecond);
        EXPECT_EQ(run.Stored(), c.stored);
        // With nothing stored, the level in force stays at 3.
        EXPECT_EQ(run.Level(), c.stored.value_or(3));
        EXPECT_EQ(run.t.scene.Shared<platform::QualitySettings>().Level(), c.stored.value_or(3));
        // Only the level: the other settings keep their first-run values until a save.
        EXPECT_EQ(run.t.prefs.All().size(), c.stored ? 1u : 0u);
    }
}

TEST(FirstRunQuality, AStoredLevelWinsOnEveryRenderer) {
    for (const char* device : {"llvmpipe (LLVM 15.0.6, 256 bits)", "AMD Radeon RX 6600"}) {
        SCOPED_TRACE(device);
        FirstRun run(device, 5);
        // Slower than the 25 frames a second that take a card down twice in the same time, so only
        // the stored value can keep level 5.
        run.t.Seconds(6.0f, 1.0f / 10.0f);
        EXPECT_EQ(run.Stored(), 5);
        EXPECT_EQ(run.Level(), 5);
        EXPECT_EQ(run.t.scene.Shared<platform::QualitySettings>().Level(), 5);
    }
}

TEST(FirstRunQuality, AGameStartedBeforeTheMeasurementEndsIsLeftAlone) {
    FirstRun run("AMD Radeon RX 6600", std::nullopt);
    // One frame starts the scene but is too short for a measurement to finish, so the game begins
    // while the rate is still open.
    run.t.Frames(1);
    ASSERT_TRUE(StartGameAtLevel(run.t.scene, kGoodMode, 1));
    run.t.Seconds(6.0f, 1.0f / 10.0f);
    EXPECT_EQ(run.Stored(), std::nullopt);
}

}  // namespace
}  // namespace crossing
