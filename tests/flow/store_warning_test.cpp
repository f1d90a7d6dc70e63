#include "flow/store_warning.h"

#include <gtest/gtest.h>

#include "core/player_texts.h"
#include "core/scene_names.h"
#include "platform/prefs/store_health.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "support/game_scene.h"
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

}  // namespace
}  // namespace crossing
