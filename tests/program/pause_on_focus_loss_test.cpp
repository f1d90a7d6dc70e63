/*
 * Calls PauseForLostFocus first at the title, where time must keep its scale of 1, and then in a
 * level started by clicking GoodButton, where the scale must fall to 0 and the play button must
 * take the place of the pause button.
 */
#include "program/pause_on_focus_loss.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

TEST(PauseForLostFocus, LosingFocusInALevelPausesThroughThePauseButton) {
    testing::TestScene t;
    testing::LoadGameScene(t, names::kStageScene);
    t.Seconds(1.0f);
    PauseForLostFocus(t.scene);
    EXPECT_EQ(t.scene.time.timeScale, 1.0f);

    auto click = [&](const char* name) {
        auto* button = t.scene.Find(name)->GetComponent<platform::Button>();
        button->Press();
        button->Release(true);
    };
    click("GoodButton");
    // A frame runs before the state is checked and focus is lost.
    t.Frames(1);
    ASSERT_EQ(t.scene.Shared<SharedGameState>().state, GameState::PLAYING);
    PauseForLostFocus(t.scene);
    EXPECT_EQ(t.scene.time.timeScale, 0.0f);
    EXPECT_TRUE(t.scene.Find(names::kPlayButton)->ActiveSelf());
    EXPECT_FALSE(t.scene.Find(names::kPauseButton)->ActiveSelf());
}

}  // namespace
}  // namespace crossing
