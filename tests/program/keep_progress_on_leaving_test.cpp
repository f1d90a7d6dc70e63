#include "program/keep_progress_on_leaving.h"

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// Level 2 reached with 576 points, then the page goes: the store keeps both, raised only,
// and the game goes on; at the title leaving writes nothing.
TEST(KeepProgressOnLeaving, AGameLeftMidLevelKeepsItsLevelAndScoreAndGoesOn) {
    testing::TestScene t;
    testing::LoadGameScene(t, names::kStageScene);
    t.Seconds(1.0f);
    KeepProgressOnLeaving(t.scene);
    EXPECT_FALSE(t.prefs.HasKey("good")) << "nothing to keep at the title";

    auto* good = t.scene.Find("GoodButton")->GetComponent<platform::Button>();
    good->Press();
    good->Release(true);
    t.Frames(1);
    auto& game = t.scene.Shared<SharedGameState>();
    ASSERT_EQ(game.state, GameState::PLAYING);
    game.fakeLevel = 2;
    game.SP = 576;
    KeepProgressOnLeaving(t.scene);
    EXPECT_EQ(t.prefs.GetInt("good"), 2);
    EXPECT_EQ(t.prefs.GetInt("highsp"), 576);
    EXPECT_EQ(game.state, GameState::PLAYING) << "the game goes on if the page comes back";

    // A later, smaller game left the same way lowers nothing.
    game.fakeLevel = 1;
    game.SP = 10;
    KeepProgressOnLeaving(t.scene);
    EXPECT_EQ(t.prefs.GetInt("good"), 2);
    EXPECT_EQ(t.prefs.GetInt("highsp"), 576);
}

}  // namespace
}  // namespace crossing
