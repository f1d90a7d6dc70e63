#include <gtest/gtest.h>

#include <sstream>

#include "core/scene_names.h"
#include "platform/app/script_console.h"
#include "platform/fx/floating_labels.h"
#include "platform/fx/label_stack.h"
#include "platform/runtime/object.h"
#include "platform/ui/text.h"
#include "score/score_label.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A full-speed run-over in an Evil game, with the traffic's switch held so the car goes on.
TEST(ScoreLabel, AKillRisesAsItsPointsInTheLogLinesColourWhereThePedestrianWas) {
    testing::TestScene t;
    testing::LoadGameScene(t, names::kSplashScene);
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

// Boxes a label's text would take on screen at its place, as the painter lays them out.
std::vector<glm::vec4> Boxes(const std::vector<platform::FloatingLabel>& labels) {
    std::vector<glm::vec4> boxes;
    for (const platform::FloatingLabel& l : labels) {
        const glm::vec2 at(l.position.x * 40.0f, -l.position.y * 40.0f);
        const float width = static_cast<float>(l.text.size()) * l.fontSize * 0.5f;
        boxes.push_back({at.x - width * 0.5f, at.y, at.x + width * 0.5f, at.y + l.fontSize * 1.15f});
    }
    return boxes;
}

TEST(ScoreLabel, TwoKillsOnOneSpotInOneFrameGiveLabelsThatDoNotOverlap) {
    testing::TestScene t;
    platform::Object& car = t.scene.CreateObject("Sedan");
    const glm::vec3 spot(0.0f, 0.0f, 2.0f);
    // Two plain kills fold into one; two runners stack; the car's chain rides beside it.
    ShowScoreLabel(t.scene, spot, 12, "red");
    ShowScoreLabel(t.scene, spot, 12, "red");
    ShowScoreLabel(t.scene, spot, 8, "red", true);
    ShowScoreLabel(t.scene, spot, 8, "red", true);
    ShowComboMeter(t.scene, car, 2);
    ShowComboMeter(t.scene, car, 3);
    auto& labels = t.scene.Shared<platform::FloatingLabels>();
    const auto& shown = labels.Showing(t.scene.time.time);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, "<color=red>+24 ×2</color>");
    EXPECT_EQ(shown[1].text, "<color=red>+8 ×2 RUN</color>");
    EXPECT_EQ(shown[3].text, "<color=yellow>combo ×3</color>") << "one meter, counted up";
    EXPECT_EQ(t.scene.Shared<LevelCombo>().best, 3);

    std::vector<glm::vec4> boxes = Boxes(shown);
    ASSERT_TRUE(platform::BoxesOverlap(boxes[1], boxes[2])) << "born on one spot";
    platform::StackUpward(boxes, 2.0f);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(platform::BoxesOverlap(boxes[i], boxes[j])) << i << " and " << j;
    EXPECT_EQ(boxes[0], Boxes(shown)[0]) << "the first keeps its place";
    EXPECT_LT(boxes[2].w, boxes[1].y + 0.01f) << "the later one goes above";

    // A later kill on the same spot is a label of its own.
    t.Seconds(platform::FloatingLabels::kFoldSeconds + 0.05f);
    ShowScoreLabel(t.scene, spot, 5, "red");
    EXPECT_EQ(labels.Showing(t.scene.time.time).back().text, "<color=red>+5</color>");
    // The meter rides with its car, stays while the chain goes on, and goes with the car.
    car.transform.localPosition = {10.0f, 0.0f, 0.0f};
    EXPECT_NEAR(platform::FloatingLabels::PlaceAt(labels.Showing(t.scene.time.time)[3], t.scene.time.time).x, 10.0f,
                1e-4f);
    t.scene.Destroy(car);
    t.Frames(1);
    for (const auto& l : labels.Showing(t.scene.time.time)) EXPECT_EQ(l.text.find("combo"), std::string::npos);
}

}  // namespace
}  // namespace crossing
