/*
 * Checks how the console log grows, trims itself and reaches the screen. Each test builds a
 * LogScene, sends messages by name to the object that carries both the Console and its Text, and
 * compares the stored log with what is displayed. The trim tests work near the 4500-unit limit,
 * while the display tests change the shared game state between messages. No test here runs a
 * frame, so the results must be in place when the send returns.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/game_context.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

struct LogScene {
    testing::TestScene t;
    SharedGameState& game = t.scene.Shared<SharedGameState>();
    platform::Object& object = t.scene.CreateObject("ConsoleText");
    Console& log = object.AddComponent<Console>();
    platform::Text& display = object.AddComponent<platform::Text>();

    LogScene() { game.state = GameState::PLAYING; }
    // A failed assertion leaves only this helper, so the test that called it runs on.
    void Write(const std::string& message) { ASSERT_EQ(t.scene.Send(object, "ConsoleWrite", message), 1); }
};

std::string Repeat(const std::string& unit, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += unit;
    return s;
}

TEST(Console, EachEntryFollowsALineBreak) {
    LogScene s;
    s.Write("<color=red>one</color>");
    s.Write("two");
    EXPECT_EQ(s.log.text, "\n<color=red>one</color>\ntwo");
    EXPECT_EQ(s.display.text, s.log.text);
}

// Fills the log to exactly 4500 units: one long first entry, then entries of 100 units,
// then a tail; the first cut of 1000 units lands inside the long entry.
class ConsoleTrim : public ::testing::TestWithParam<const char*> {};

TEST_P(ConsoleTrim, ExactlyTheLimitIsKeptAndOneMoreDropsWholeEntries) {
    const std::string unit = GetParam();
    LogScene s;
    s.Write(Repeat(unit, 1049));
    // One digit and 98 units after the line break make 100, so the sum is 1050 + 34 * 100 + 50 =
    // 4500.
    for (int i = 0; i < 34; ++i) s.Write(std::to_string(i % 10) + Repeat(unit, 98));
    s.Write(Repeat(unit, 49));
    ASSERT_EQ(platform::Utf16Length(s.log.text), 4500u);
    const std::string full = s.log.text;
    EXPECT_EQ(full.substr(0, 1), "\n");

    s.Write("z");
    // Searching from 1 skips the break that opens the first entry. The cut of 1000 falls inside
    // that entry, so the rest of it goes too: 4502 - 1050 = 3452 units stay.
    const std::string expected = full.substr(full.find('\n', 1)) + "\nz";
    EXPECT_EQ(s.log.text, expected);
    EXPECT_EQ(platform::Utf16Length(s.log.text), 4502u - 1050u);
    EXPECT_EQ(s.display.text, expected);
}

TEST_P(ConsoleTrim, OneUnitOverTheLimitTrims) {
    const std::string unit = GetParam();
    LogScene s;
    s.Write(Repeat(unit, 1049));
    for (int i = 0; i < 34; ++i) s.Write(Repeat(unit, 99));
    s.Write(Repeat(unit, 49));
    const std::string full = s.log.text;

    LogScene over;
    over.Write(Repeat(unit, 1049));
    for (int i = 0; i < 34; ++i) over.Write(Repeat(unit, 99));
    // The last entry has 50 units instead of 49, so this one write brings the log to 4501 and
    // drops the first entry.
    over.Write(Repeat(unit, 50));
    EXPECT_EQ(over.log.text, full.substr(full.find('\n', 1)) + unit);
}

INSTANTIATE_TEST_SUITE_P(Latin, ConsoleTrim, ::testing::Values("x"));
// Three bytes but one UTF-16 unit each: a byte count would trim far too early.
INSTANTIATE_TEST_SUITE_P(Chinese, ConsoleTrim, ::testing::Values("杀"));

TEST(Console, ALoneOverlongEntryKeepsItsTail) {
    LogScene s;
    s.Write(Repeat("x", 5000));
    // With its break the entry has 5001 units. Cutting 1000 leaves 4001, and with no later break
    // to cut forward to, they all stay.
    EXPECT_EQ(s.log.text, Repeat("x", 4001));
    s.Write("next");
    EXPECT_EQ(s.log.text, Repeat("x", 4001) + "\nnext");
}

struct DisplayCase {
    GameState state;
    bool shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << "state " << static_cast<int>(c.state); }

class ConsoleDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ConsoleDisplay, RefreshesOnlyWhileALevelRunsButAlwaysStores) {
    LogScene s;
    s.Write("before");
    s.game.state = GetParam().state;
    s.Write("after");
    EXPECT_EQ(s.log.text, "\nbefore\nafter");
    EXPECT_EQ(s.display.text, GetParam().shown ? "\nbefore\nafter" : "\nbefore");
}

INSTANTIATE_TEST_SUITE_P(States, ConsoleDisplay,
                         ::testing::Values(DisplayCase{GameState::PLAYING, true}, DisplayCase{GameState::TIMEOUT, true},
                                           DisplayCase{GameState::TITLE, false},
                                           DisplayCase{GameState::GAMEOVER, false}));

TEST(Console, ClearTextEmptiesTheDisplayAtOnceOnTheTitle) {
    LogScene s;
    s.Write("last game");
    s.game.state = GameState::TITLE;
    ASSERT_EQ(s.t.scene.Send(s.object, "ClearText"), 1);
    EXPECT_EQ(s.log.text, "");
    EXPECT_EQ(s.display.text, "");
    s.game.state = GameState::PLAYING;
    s.Write("first");
    EXPECT_EQ(s.display.text, "\nfirst");
}

}  // namespace
}  // namespace crossing
