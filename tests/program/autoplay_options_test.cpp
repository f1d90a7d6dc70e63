/*
 * Feeds command lines to the platform's parser with the game's hooks attached and checks what
 * comes back: an exit status, error text or option values. A refused line must give status 2 and
 * the exact wording; an accepted one leaves no status and puts its values in the options the hooks
 * were built on. Values are therefore read from the same object that parsed, and options not given
 * show their defaults.
 */
#include "program/autoplay_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/support/parse_line.h"
#include "program/game_hooks.h"

namespace crossing {
namespace {

using platform::sandbox::Parsed;

// The autoplay's options on the game's command line, and where their values went.
struct Autoplay {
    AutoplayOptions options;
    Parsed Parse(std::vector<const char*> arguments) {
        // Lives only for this call, as does the hooks object that receives it; only the autoplay's
        // values can be read after the return.
        ReplayOptions replay;
        return platform::sandbox::ParseLine(std::move(arguments), CrossingHooks(options, replay));
    }
};

TEST(AutoplayOptions, BadValuesAreRefusedWithOneLineSayingWhatIsWanted) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    // Two wordings are told apart. A value that reads as a number but breaks the range ends in
    // "not 0"; one that does not read as a number is quoted. So 99999999999999999999 is out of
    // range, while 1e999, past what a double holds, counts as no number.
    const Case cases[] = {
        {{"--autoplay", "good", "--level", "0"}, "--level must be a whole number from 1 to 1000000, not 0"},
        {{"--autoplay", "good", "--level", "abc"},
         "--level must be a whole number from 1 to 1000000; \"abc\" is not a number"},
        {{"--autoplay", "good", "--level", "1000001"}, "--level must be a whole number from 1 to 1000000, not 1000001"},
        {{"--autoplay", "good", "--level", "2.5"}, "--level must be a whole number from 1 to 1000000, not 2.5"},
        {{"--autoplay", "good", "--levels", "99999999999999999999"},
         "--levels must be a whole number from 1 to 1000000, not 99999999999999999999"},
        {{"--autoplay", "good", "--seconds", "0"}, "--seconds must be a number of seconds above 0, not 0"},
        {{"--autoplay", "good", "--seconds", "-3"}, "--seconds must be a number of seconds above 0, not -3"},
        {{"--autoplay", "good", "--seconds", "nan"}, "--seconds must be a number of seconds above 0, not nan"},
        {{"--autoplay", "good", "--seconds", "inf"}, "--seconds must be a number of seconds above 0, not inf"},
        {{"--autoplay", "good", "--seconds", "1e999"},
         "--seconds must be a number of seconds above 0; \"1e999\" is not a number"},
        {{"--autoplay", "good", "--seconds", "0x10"},
         "--seconds must be a number of seconds above 0; \"0x10\" is not a number"},
        {{"--autoplay", "bad"}, "--autoplay must be good or evil, not \"bad\""},
        {{"--autoplay", "good", "--policy", "best"},
         "--policy must be strong, simple, novice, idle or wrong, not \"best\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new Autoplay for each case keeps values from one line out of the next.
        const Parsed parsed = Autoplay().Parse(c.arguments);
        EXPECT_EQ(parsed.line.exitStatus, 2);
        EXPECT_EQ(parsed.err, platform::sandbox::Refusal({c.line}));
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(AutoplayOptions, WithoutAutoplayItsOptionsAreRefusedAndWithItTheWindowsAre) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<const char*> lines;
    };
    // The third case expects both complaints from a single run, in this order, and none about
    // --headless, which is allowed without the autoplay.
    const Case cases[] = {
        {{"--level", "3"}, {"--level does nothing without --autoplay: it is the level the autoplay starts at"}},
        {{"--policy", "idle"}, {"--policy does nothing without --autoplay: it is how the autoplay decides"}},
        {{"--headless", "--seconds", "5", "--levels", "2"},
         {"--seconds does nothing without --autoplay: it limits how long the autoplay plays",
          "--levels does nothing without --autoplay: it limits how many levels the autoplay plays"}},
        {{"--autoplay", "evil", "--height", "600"}, {"--height does nothing with --autoplay, which opens no window"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        const Parsed parsed = Autoplay().Parse(c.arguments);
        EXPECT_EQ(parsed.line.exitStatus, 2);
        EXPECT_EQ(parsed.err, platform::sandbox::Refusal(c.lines));
    }
}

TEST(AutoplayOptions, LimitsAreReadWholeAndInSixtyFourBitsAndAutoplayRunsHeadless) {
    Autoplay autoplay;
    const Parsed parsed = autoplay.Parse(
        {"--autoplay", "good", "--policy", "idle", "--level", "010", "--seconds", "1e30", "--levels", "1000000"});
    ASSERT_FALSE(parsed.line.exitStatus) << parsed.err;
    // No --headless was given above: --autoplay alone must turn it on.
    EXPECT_TRUE(parsed.line.options.headless);
    EXPECT_EQ(autoplay.options.mode, "good");
    EXPECT_EQ(autoplay.options.policy, "idle");
    // "010" is read in base ten; a reader that took the leading zero for octal would give 8.
    EXPECT_EQ(autoplay.options.level, 10);
    EXPECT_EQ(autoplay.options.seconds, 1e30);
    EXPECT_EQ(autoplay.options.levels, 1000000);

    Autoplay defaults;
    ASSERT_FALSE(defaults.Parse({"--autoplay", "evil", "--seconds", "0.5"}).line.exitStatus);
    EXPECT_EQ(defaults.options.seconds, 0.5);
    EXPECT_EQ(defaults.options.policy, "strong");
    EXPECT_EQ(defaults.options.level, 1);
    // Zero lies outside the 1 to 1000000 that --levels accepts, so it cannot be confused with a
    // limit somebody asked for.
    EXPECT_EQ(defaults.options.levels, 0);
}

}  // namespace
}  // namespace crossing
