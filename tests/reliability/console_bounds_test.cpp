#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"

namespace crossing {
namespace {

// Lines, words and counts that would fill the memory, flood the output or run for a day are
// refused with an error each, and the script goes on.
TEST(ConsoleBounds, HugeLinesWordsAndCountsAreRefusedAndTheScriptGoesOn) {
    const std::string script = std::string(20 << 20, 'x') + "\n" + std::string(300, 'w') + "\n" +
                               "frames 1000000000\n" + "wait 100000\n" + "dt 10\nframes 8641\n" + "dt 0.0166667\n" +
                               "frames 1\nstate\n";
    const testing::GameRun run = testing::RunGame(script);
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<nlohmann::json> errors = run.All("error");
    ASSERT_EQ(errors.size(), 5u) << run.output.substr(0, 2000);
    EXPECT_EQ(errors[0]["error"], "the line is longer than 1 MB; skipped");
    EXPECT_EQ(errors[0]["line"], 1);
    const std::string unknown = errors[1]["error"];
    EXPECT_EQ(unknown.rfind("unknown command \"" + std::string(200, 'w') + "...\"; the commands are", 0), 0u)
        << unknown;
    EXPECT_EQ(errors[2]["error"],
              "frames 1000000000 is more than a day of game time (at most 5184000 frames of 0.016666668 s)");
    EXPECT_EQ(errors[3]["error"], "wait 100000 is more than a day of game time (at most 86400 seconds)");
    EXPECT_EQ(errors[4]["error"], "frames 8641 is more than a day of game time (at most 8640 frames of 10 s)");
    EXPECT_TRUE(run.First("state").is_object()) << run.output.substr(0, 2000);
}

}  // namespace
}  // namespace crossing
