#include "program/autoplay_player.h"

#include <gtest/gtest.h>

#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "signals/signal_control.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using platform::Button;

// On an empty junction whose cycle holds the vehicles at red, a good player holds the
// vehicles' switch: they may as well go.
TEST(AutoplayPlayer, KeepsFindingTheSwitchesAfterTheyAreReplaced) {
    testing::TestScene t;
    t.scene.CreateObject("Crossroad").AddComponent<SignalControl>();
    auto makeSwitch = [&t] { return &t.scene.CreateObject("VehicleSwitch").AddComponent<Button>(); };
    Button* first = makeSwitch();
    AutoplayPlayer player(t.scene, MakePolicy("simple", AutoplayGoal::Good));
    player.Play(1.0f / 60.0f);
    EXPECT_TRUE(first->Held());

    // The interface is built anew, as when the game scene is loaded again.
    t.scene.Destroy(first->GetObject());
    t.scene.ProcessRemovals();
    Button* second = makeSwitch();
    player.Play(1.0f / 60.0f);
    EXPECT_TRUE(second->Held());
}

}  // namespace
}  // namespace crossing
