#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/app/script_console.h"
#include "support/game_scene.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// A tap at the screen's centre, where the splash is tapped and where the title's Evil
// continue button sits; the finger lands and lifts before the next frame.
const std::string kTap = "touch 1 down 640 360\ntouch 1 up\n";

// Taps on the splash in quick succession leave the title up with no game started, at
// any frame rate: each tap after the first lands on a title too new to take it.
TEST(SplashDoubleTap, TapsThatReachATitleTooNewToBeSeenStartNothing) {
    struct Case {
        const char* what;
        float frameSeconds;
        int taps;
        int framesApart;
    };
    for (const Case c : {Case{"two taps 200 ms apart at 60 frames a second", 1.0f / 60.0f, 2, 12},
                         Case{"two taps 200 ms apart at 10 frames a second", 0.1f, 2, 2},
                         Case{"six taps 50 ms apart at 20 frames a second", 0.05f, 6, 1},
                         Case{"three taps 100 ms apart at 30 frames a second", 1.0f / 30.0f, 3, 3}}) {
        testing::TestScene t;
        t.prefs.SetInt("evil", 5);
        testing::LoadGameScene(t, names::kSplashScene);
        std::ostringstream quiet;
        platform::ScriptConsole console(t.scene, t.loop, quiet);
        t.Frames(30);
        int playingFrames = 0;
        for (int tap = 0; tap < c.taps; ++tap) {
            std::istringstream in(kTap);
            console.Run(in);
            for (int f = 0; f < c.framesApart; ++f) {
                t.Frames(1, c.frameSeconds);
                if (t.scene.Shared<SharedGameState>().state == GameState::PLAYING) ++playingFrames;
            }
        }
        EXPECT_EQ(t.scene.ActiveSceneName(), names::kStageScene) << c.what;
        EXPECT_EQ(playingFrames, 0) << c.what;

        t.Seconds(1.0f);
        std::istringstream later(kTap + "frames 2\n");
        console.Run(later);
        EXPECT_EQ(t.scene.Shared<SharedGameState>().state, GameState::PLAYING) << "the settled title takes a tap";
    }
}

}  // namespace
}  // namespace crossing
