#include <gtest/gtest.h>

#include <sstream>

#include "core/scene_names.h"
#include "platform/app/script_console.h"
#include "platform/fx/floating_labels.h"
#include "platform/ui/text.h"
#include "scene/scene_list.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A full-speed run-over in an Evil game, with the traffic's switch held so the car goes on.
TEST(ScoreLabel, AKillRisesAsItsPointsInTheLogLinesColourWhereThePedestrianWas) {
    testing::TestScene t;
    scene::RegisterScenes(t.scene);
    t.scene.LoadScene(names::kSplashScene);
    t.scene.ProcessSceneLoad();
    std::ostringstream out;
    platform::ScriptConsole console(t.scene, t.loop, out);
    std::istringstream lines(
        "frames 40\nkey Space\nframes 90\nclick EvilButton\nframes 1\nhold VehicleSwitch\n"
        "spawn Estate -22 0 2 90\nframes 60\nspawn Man 0 0 2.3 180\n");
    console.Run(lines);
    auto& labels = t.scene.Shared<platform::FloatingLabels>();
    EXPECT_TRUE(labels.Showing(t.scene.time.time).empty());

    for (int frame = 0; frame < 120 && labels.Showing(t.scene.time.time).empty(); ++frame) t.Frames(1);
    const auto& shown = labels.Showing(t.scene.time.time);
    ASSERT_EQ(shown.size(), 1u) << out.str();
    const platform::FloatingLabel& kill = shown[0];
    EXPECT_EQ(kill.text.rfind("<color=red>+", 0), 0u) << kill.text;
    EXPECT_NEAR(kill.position.x, 0.0f, 1.5f);
    EXPECT_NEAR(kill.position.z, 2.3f, 1.0f);
    EXPECT_GT(kill.position.y, 1.5f) << "above the head";

    // Its points are the ones the log line gives.
    const std::string log = t.scene.Find(names::kConsoleText)->GetComponent<platform::Text>()->text;
    const std::string points = kill.text.substr(11, kill.text.find('<', 11) - 11);
    EXPECT_NE(log.find("[KP" + points + "]"), std::string::npos) << log;

    t.Seconds(platform::FloatingLabels::kLifetime);
    EXPECT_TRUE(labels.Showing(t.scene.time.time).empty());
}

}  // namespace
}  // namespace crossing
