/*
 * Feeds command lines to the engine's parser and checks the exit status, the text printed and the
 * values stored. Most tests build a DemoGame, whose hooks add two options beside the engine's own,
 * and call its Parse, which hands the arguments and those hooks to ParseLine. A Parsed result
 * carries the parsed line with its options and exit status, plus what went to out and err. An
 * empty exit status means the program should go on running; 0 follows --help and 2 follows a
 * refusal.
 */
#include "platform/app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/game_options.h"
#include "platform/app/option_checks.h"
#include "platform/support/parse_line.h"

namespace crossing::platform {
namespace {

using sandbox::Parsed;
using sandbox::ParseLine;

// A game of the tests' own with two options: --demo plays with no window, --rounds means
// nothing without it.
struct DemoGame {
    std::string demo;
    int rounds = 1;
    GameHooks hooks;

    DemoGame() {
        hooks.description = "A demo of the engine.";
        // The lambda keeps a pointer to this DemoGame, so parsed values land in the object whose
        // constructor ran. A copy's hooks would still write into the original's demo and rounds.
        hooks.addOptions = [this](GameOptions& options) {
            auto* mode = options.App()
                             .add_option("--demo", demo, "Play the demo with no window")
                             ->type_name("short|long")
                             ->check(OneOf({"short", "long"}));
            // A transform may rewrite the typed text before it is converted to the int, which a
            // check cannot do. The typed "07" in a later test ends up as 7.
            auto* count = options.App()
                              .add_option("--rounds", rounds, "Demo: rounds to play")
                              ->type_name("N")
                              ->transform(WholeNumber(1, 9));
            options.OpensNoWindow(mode);
            options.OnlyWith(count, mode, "it counts the demo's rounds");
        };
    }
    Parsed Parse(std::vector<const char*> arguments) const { return ParseLine(std::move(arguments), hooks); }
};

// Each refusal is the program's own single line, with the range in words and no digits
// beyond what the person typed; the game's options are checked as the engine's are.
TEST(CommandLine, BadValuesAreRefusedWithOneLineSayingWhatIsWanted) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    // Values just past a limit pin the ranges: 1001 against 1000, and 4294967296 against the
    // largest 32-bit unsigned number, 4294967295. The twenty nines do not fit in 64 bits either,
    // yet must come back as typed. The last case gives --demo as well, so that the range of
    // --rounds is what gets refused and not its missing partner.
    const Case cases[] = {
        {{"--width", "100"}, "--width must be a whole number from 160 to 16384, not 100"},
        {{"--height", "tall"}, "--height must be a whole number from 160 to 16384; \"tall\" is not a number"},
        {{"--max-fps", "-1"}, "--max-fps must be a whole number from 0 to 1000, not -1"},
        {{"--max-fps", "1001"}, "--max-fps must be a whole number from 0 to 1000, not 1001"},
        {{"--max-fps", "2.5"}, "--max-fps must be a whole number from 0 to 1000, not 2.5"},
        {{"--seed", "4294967296"}, "--seed must be a whole number from 0 to 4294967295, not 4294967296"},
        {{"--seed", "99999999999999999999"},
         "--seed must be a whole number from 0 to 4294967295, not 99999999999999999999"},
        {{"--demo", "medium"}, "--demo must be short or long, not \"medium\""},
        {{"--demo", "short", "--rounds", "10"}, "--rounds must be a whole number from 1 to 9, not 10"},
    };
    const DemoGame game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Parsed parsed = game.Parse(c.arguments);
        EXPECT_EQ(parsed.line.exitStatus, 2);
        // The whole of err is compared, so an extra line of usage text would fail as surely as a
        // wrong message.
        EXPECT_EQ(parsed.err, sandbox::Refusal({c.line}));
        EXPECT_EQ(parsed.out, "");
    }
}

TEST(CommandLine, OptionsThatDoNothingInTheChosenModeAreRefusedSayingWhy) {
    struct Case {
        std::vector<const char*> arguments;
        std::vector<const char*> lines;
    };
    // Giving the option is what counts, not its value, so --max-fps 0 is refused too. Where two
    // options are useless, both are reported in one go, in the order listed here.
    const Case cases[] = {
        {{"--headless", "--screenshot", "a.png"}, {"--screenshot does nothing with --headless, which opens no window"}},
        {{"--headless", "--fullscreen", "--width", "800"},
         {"--fullscreen does nothing with --headless, which opens no window",
          "--width does nothing with --headless, which opens no window"}},
        {{"--headless", "--max-fps", "0"}, {"--max-fps does nothing with --headless, which opens no window"}},
        // The game's windowless option is named, even beside --headless.
        {{"--demo", "long", "--height", "600"}, {"--height does nothing with --demo, which opens no window"}},
        {{"--headless", "--demo", "long", "--windowed"},
         {"--windowed does nothing with --demo, which opens no window"}},
        {{"--rounds", "3"}, {"--rounds does nothing without --demo: it counts the demo's rounds"}},
        {{"--headless", "--rounds", "3", "--width", "800"},
         {"--rounds does nothing without --demo: it counts the demo's rounds",
          "--width does nothing with --headless, which opens no window"}},
    };
    const DemoGame game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        const Parsed parsed = game.Parse(c.arguments);
        EXPECT_EQ(parsed.line.exitStatus, 2);
        EXPECT_EQ(parsed.err, sandbox::Refusal(c.lines));
    }
}

TEST(CommandLine, TheGamesOptionsLandWhereItPutThemAndAWindowlessOneImpliesHeadless) {
    DemoGame game;
    const Parsed parsed = game.Parse({"--demo", "long", "--rounds", "07", "--seed", "5"});
    // The checks below read the parsed options, so the test stops here, showing the refusal, if
    // the line was not accepted.
    ASSERT_FALSE(parsed.line.exitStatus) << parsed.err;
    EXPECT_EQ(game.demo, "long");
    EXPECT_EQ(game.rounds, 7);
    EXPECT_EQ(parsed.line.options.seed, 5u);
    EXPECT_TRUE(parsed.line.options.headless);

    // Parse writes into the game's fields, so a second game is needed to see the defaults left as
    // they were.
    DemoGame windowed;
    const Parsed plain = windowed.Parse({"--width", "800"});
    ASSERT_FALSE(plain.line.exitStatus) << plain.err;
    EXPECT_FALSE(plain.line.options.headless);
    EXPECT_EQ(windowed.demo, "");
    EXPECT_EQ(windowed.rounds, 1);
}

// --help is headed by the game's description and lists the game's options after the engine's.
TEST(CommandLine, HelpListsTheEnginesOptionsThenTheGamesUnderItsDescription) {
    const DemoGame game;
    const Parsed help = game.Parse({"--help"});
    EXPECT_EQ(help.line.exitStatus, 0);
    EXPECT_EQ(help.err, "");
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the help begins with the description.
    EXPECT_EQ(help.out.rfind("A demo of the engine.\n", 0), 0u) << help.out;
    const auto at = [&](const char* text) { return help.out.find(text); };
    for (const char* option :
         {"--headless", "--max-fps N:0 to 1000", "--demo short|long:short or long", "--rounds N:1 to 9"})
        EXPECT_NE(at(option), std::string::npos) << option << "\n" << help.out;
    EXPECT_LT(at("--max-fps"), at("--demo"));
    EXPECT_LT(at("--demo"), at("--rounds"));
    // Without hooks, --rounds is an unknown option and the line is refused.
    const Parsed bare = ParseLine({"--rounds", "2"});
    EXPECT_EQ(bare.line.exitStatus, 2);
    EXPECT_NE(bare.err.find("not expected"), std::string::npos) << "a game that adds nothing has nothing more to read";
}

TEST(CommandLine, TheWindowKeepsToSixtyFramesASecondUnlessToldOtherwise) {
    EXPECT_EQ(ParseLine({}).line.options.maxFps, 60);
    // Zero lies inside the accepted range and must arrive as 0, not be taken for a missing value
    // and turned into 60.
    EXPECT_EQ(ParseLine({"--max-fps", "0"}).line.options.maxFps, 0);
    EXPECT_EQ(ParseLine({"--max-fps", "144"}).line.options.maxFps, 144);
}

}  // namespace
}  // namespace crossing::platform
