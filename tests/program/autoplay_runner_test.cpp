#include "program/autoplay_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/game_hooks.h"
#include "program/game_hooks.h"

namespace crossing {
namespace {

// A limit past any frame count plays on until the level limit or the game's end stops it,
// where a count that overflowed would play nothing.
TEST(AutoplayRunner, AHugeSecondsLimitPlaysOnUntilTheLevelLimit) {
    platform::Options options;
    options.headless = true;
    AutoplayOptions autoplay;
    autoplay.mode = "evil";
    autoplay.level = 20;
    autoplay.seconds = 1e30;
    autoplay.levels = 1;
    const platform::Environment none = [](const std::string&) { return std::optional<std::string>(); };
    std::ostringstream out;
    ASSERT_EQ(RunAutoplay(options, autoplay, none, CrossingHooks(), out), 0);
    const nlohmann::json summary = nlohmann::json::parse(out.str());
    ASSERT_EQ(summary["levels"].size(), 1u) << summary.dump();
    EXPECT_TRUE(summary["levels"][0]["finished"]) << summary.dump();
}

}  // namespace
}  // namespace crossing
