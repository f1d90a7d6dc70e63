#include "flow/store_warning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/player_texts.h"
#include "core/scene_names.h"
#include "platform/prefs/store_health.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "support/game_scene.h"
#include "support/run_game.h"
#include "support/temp_folder.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// The line shows while the store's writes fail, on the title and in play alike, and goes
// once one gets through; nothing else changes.
TEST(StoreWarning, TheLineShowsOnlyWhileWritesFail) {
    testing::TestScene t;
    testing::LoadGameScene(t, names::kStageScene);
    t.Frames(2);
    const platform::Object* line = t.scene.Find("StoreWarning");
    ASSERT_NE(line, nullptr);
    const auto* text = line->GetComponent<platform::Text>();
    EXPECT_EQ(text->text, texts::kStoreFailed);
    EXPECT_FALSE(text->enabled);
    t.scene.Shared<platform::StoreHealth>().failing = true;
    t.Frames(1);
    EXPECT_TRUE(text->enabled && line->ActiveInHierarchy());
    t.scene.Shared<platform::StoreHealth>().failing = false;
    t.Frames(1);
    EXPECT_FALSE(text->enabled);
}

// A desktop store whose folder cannot be made (a file stands where it should be) keeps the
// player's changes in memory: the first change shows the line and the game goes on.
TEST(StoreWarning, ADesktopStoreThatCannotBeWrittenShowsTheLineOnceAChangeIsKeptOnlyInMemory) {
    const std::filesystem::path blocker = std::filesystem::path(testing::TempFolder("store-blocked")) / "folder";
    std::ofstream(blocker) << "a file, not a folder";
    const testing::GameRun run = testing::RunGame(
        "frames 40\ntext StoreWarning\nclick GoodButton\nclick ConfigButton\nclick RagdollToggle\n"
        "frames 2\ntext StoreWarning\nstate\n",
        {"--prefs", (blocker / "prefs.db").string()});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = run.All("text");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["visible"], false) << "nothing was lost before the first change";
    EXPECT_EQ(lines[1]["visible"], true);
    EXPECT_EQ(lines[1]["text"], texts::kStoreFailed);
    EXPECT_EQ(run.First("gameTimer")["state"], "PLAYING");
}

}  // namespace
}  // namespace crossing
