#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace crossing::platform {
namespace {

struct Parsed {
    CommandLine line;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "crossing");
    const Environment none = [](const std::string&) { return std::optional<std::string>(); };
    std::ostringstream out, err;
    Parsed parsed{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), none, out, err), "", ""};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// Each refusal is the program's own single line, with the range in words and no digits
// beyond what the person typed.
TEST(CommandLine, BadValuesAreRefusedWithOneLineSayingWhatIsWanted) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    const Case cases[] = {
        {{"--autoplay", "good", "--level", "0"}, "--level must be a whole number from 1 to 1000000, not 0"},
        {{"--autoplay", "good", "--level", "abc"}, "--level must be a whole number from 1 to 1000000; \"abc\" is not a number"},
        {{"--autoplay", "good", "--level", "1000001"}, "--level must be a whole number from 1 to 1000000, not 1000001"},
        {{"--autoplay", "good", "--level", "2.5"}, "--level must be a whole number from 1 to 1000000, not 2.5"},
        {{"--autoplay", "good", "--levels", "99999999999999999999"},
         "--levels must be a whole number from 1 to 1000000, not 99999999999999999999"},
        {{"--autoplay", "good", "--seconds", "0"}, "--seconds must be a number of seconds above 0, not 0"},
        {{"--autoplay", "good", "--seconds", "-3"}, "--seconds must be a number of seconds above 0, not -3"},
        {{"--autoplay", "good", "--seconds", "nan"}, "--seconds must be a number of seconds above 0, not nan"},
        {{"--autoplay", "good", "--seconds", "inf"}, "--seconds must be a number of seconds above 0, not inf"},
        {{"--autoplay", "good", "--seconds", "1e999"}, "--seconds must be a number of seconds above 0; \"1e999\" is not a number"},
        {{"--autoplay", "good", "--seconds", "0x10"}, "--seconds must be a number of seconds above 0; \"0x10\" is not a number"},
        {{"--autoplay", "bad"}, "--autoplay must be good or evil, not \"bad\""},
        {{"--width", "100"}, "--width must be a whole number from 160 to 16384, not 100"},
        {{"--max-fps", "-1"}, "--max-fps must be a whole number from 0 to 1000, not -1"},
        {{"--max-fps", "1001"}, "--max-fps must be a whole number from 0 to 1000, not 1001"},
        {{"--seed", "4294967296"}, "--seed must be a whole number from 0 to 4294967295, not 4294967296"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.line.exitStatus, 2);
        EXPECT_EQ(parsed.err, std::string("crossing: ") + c.line + "\n");
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(CommandLine, OptionsThatDoNothingInTheChosenModeAreRefusedSayingWhy) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {{"--level", "3"}, {"--level does nothing without --autoplay: it is the level the autoplay starts at"}},
        {{"--headless", "--seconds", "5", "--levels", "2"},
         {"--seconds does nothing without --autoplay: it limits how long the autoplay plays",
          "--levels does nothing without --autoplay: it limits how many levels the autoplay plays"}},
        {{"--headless", "--screenshot", "a.png"}, {"--screenshot does nothing with --headless, which opens no window"}},
        {{"--headless", "--fullscreen", "--width", "800"},
         {"--fullscreen does nothing with --headless, which opens no window",
          "--width does nothing with --headless, which opens no window"}},
        {{"--autoplay", "evil", "--height", "600"}, {"--height does nothing with --autoplay, which opens no window"}},
        {{"--headless", "--max-fps", "0"}, {"--max-fps does nothing with --headless, which opens no window"}},
        {{"--headless", "--verify"}, {"--verify does nothing without --replay: it checks a replay file"}},
        {{"--replay", "a.replay", "--verify", "--script", "s.txt"},
         {"--script does nothing with --replay, which plays the replay's own actions"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.line.exitStatus, 2);
        std::string expected;
        for (const char* line : c.lines) expected += std::string("crossing: ") + line + "\n";
        EXPECT_EQ(parsed.err, expected);
    }
}

TEST(CommandLine, VerifyingAReplayRunsHeadless) {
    const Parsed parsed = Parse({"--replay", "a.replay", "--verify"});
    ASSERT_FALSE(parsed.line.exitStatus) << parsed.err;
    EXPECT_TRUE(parsed.line.options.headless);
    EXPECT_EQ(parsed.line.options.replay, "a.replay");
}

TEST(CommandLine, AutoplayLimitsAreReadWholeAndInSixtyFourBits) {
    const Parsed parsed =
        Parse({"--headless", "--autoplay", "good", "--level", "010", "--seconds", "1e30", "--levels", "1000000"});
    ASSERT_FALSE(parsed.line.exitStatus) << parsed.err;
    EXPECT_TRUE(parsed.line.options.headless);
    EXPECT_EQ(parsed.line.options.level, 10);
    EXPECT_EQ(parsed.line.options.seconds, 1e30);
    EXPECT_EQ(parsed.line.options.levels, 1000000);
    EXPECT_EQ(Parse({"--autoplay", "evil", "--seconds", "0.5"}).line.options.seconds, 0.5);
}

TEST(CommandLine, TheWindowKeepsToSixtyFramesASecondUnlessToldOtherwise) {
    EXPECT_EQ(Parse({}).line.options.maxFps, 60);
    EXPECT_EQ(Parse({"--max-fps", "0"}).line.options.maxFps, 0);
    EXPECT_EQ(Parse({"--max-fps", "144"}).line.options.maxFps, 144);
}

}  // namespace
}  // namespace crossing::platform
