/*
 * Runs seeded scripts of random console lines against a headless game and checks the form of what
 * each line prints. For each seed RunScript builds a new game and a LineMaker that draws on the
 * names in its scene, passes over lines TooSlow finds too long to run, and gives the rest to the
 * console one at a time. The output is judged by whether the line failed, was a query or was
 * something else. Counts gather in one Tally across the scripts, and a failure ends the run after
 * the script that had it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/command_line.h"
#include "platform/app/frame_loop.h"
#include "platform/app/game_hooks.h"
#include "platform/app/scene_setup.h"
#include "platform/app/script_console.h"
#include "platform/runtime/scene.h"
#include "program/game_hooks.h"

namespace crossing {
namespace {

// The game as a headless run has it: its first scene, an in-memory store, a console with
// the game's queries, printing to a string.
struct HeadlessGame {
    platform::GameHooks hooks = CrossingHooks();
    platform::Scene scene;
    // The loop is given the scene, and the console is given the scene, the loop and the stream, so
    // each must be declared above what uses it.
    platform::FrameLoop loop{scene};
    std::ostringstream out;
    platform::ScriptConsole console{scene, loop, out};

    explicit HeadlessGame(std::uint32_t seed) : scene(seed, false) {
        platform::Options options;
        options.headless = true;
        // Answers that no variable is set, so the environment of the machine running the test does
        // not reach the scene's setup.
        const platform::Environment none = [](const std::string&) { return std::optional<std::string>(); };
        platform::PrepareScene(scene, options, none, hooks, hooks.headlessScene);
        hooks.addConsoleCommands(console);
    }
};

// Splits at spaces and tabs, after dropping one carriage return at the end: "frames\t5\r" gives
// "frames" and "5". The words are views into the caller's line and are valid only while that text
// lives unchanged.
std::vector<std::string_view> Words(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// A line that would run the game for longer than a fuzz run can wait: many frames, a long
// wait, or a frame time so short that any wait is endless. The console would run it as asked.
bool TooSlow(std::string_view line) {
    const auto words = Words(line);
    // The limits below all concern a first argument; without one there is nothing to measure.
    if (words.size() < 2) return false;
    const std::string number(words[1]);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // Only a word that is a number to its last character is measured. "30x" leaves end short of
    // the word's end, so the line goes to the console to be judged there.
    if (number.empty() || end != number.c_str() + number.size()) return false;
    // The comparisons are negated so that nan, for which every comparison is false, counts as too
    // slow. At the limits, a wait of 0.5 s with frames of 1/240 s is 120 frames.
    if (words[0] == "frames") return !(value <= 30);
    if (words[0] == "wait") return !(value <= 0.5);
    if (words[0] == "dt") return !(value >= 1.0 / 240);
    return false;
}

// First words whose lines must print one value when they succeed. RunScript expects silence from
// any other line that succeeds, so a printing command added to the grammar must be listed here as
// well.
const std::set<std::string_view> kQueries = {"state", "log", "signal", "text", "prefs", "objects", "count"};

// Lines made of the console's own words, many of them mutated, and some of bare bytes.
class LineMaker {
public:
    // Copies the names once, when the maker is built: the scene must already be loaded, and
    // objects made later are not added. The list must not be empty, as From picks an index from
    // it.
    LineMaker(std::uint32_t seed, const platform::Scene& scene) : random_(seed) {
        for (const platform::Object* o : scene.Objects()) names_.push_back(o->name);
        for (const std::string& t : scene.TemplateNames()) names_.push_back(t);
    }

    // Most scripts start a game first, so the lines meet a level in play.
    std::vector<std::string> Opening() {
        const char* buttons[] = {"GoodButton", "EvilButton", "EndlessButton"};
        // One script in five has no opening and sends its random lines to the first scene.
        if (Pick(5) == 0) return {};
        return {"frames 40", std::string("click ") + buttons[Pick(3)], "frames 10"};
    }

    std::string Next() {
        // Of ten lines on average, four are left as the grammar made them, five are mutated and
        // one is bare bytes.
        const int kind = Pick(10);
        if (kind < 4) return Grammar();
        if (kind < 9) return Mutate(Grammar());
        return Bytes();
    }

private:
    // A number from 0 to n - 1; n must be at least 1. The same seed gives the same lines with the
    // same standard library, but another library may turn the generator's output into other picks.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class List>
    std::string From(const List& list) {
        // std::size takes both the constant arrays and the vectors, so one function serves them
        // all.
        return std::string(list[static_cast<std::size_t>(Pick(static_cast<int>(std::size(list))))]);
    }
    // One name in eight comes from the fixed words, some of which may match nothing in the scene.
    std::string Name() { return Pick(8) == 0 ? From(kWords) : From(names_); }
    std::string Number() { return From(kNumbers); }

    std::string Grammar() {
        // Twenty picks for eighteen cases: 18 and 19 fall to the default, so one line in ten is a
        // ready-made one.
        switch (Pick(20)) {
            // The counts here and in the next case stay within TooSlow's limits: at most 19 frames
            // of 30, and 0.4 s of 0.5.
            case 0: return "frames " + std::to_string(Pick(20));
            case 1: return "wait 0." + std::to_string(Pick(5));
            // TooSlow holds back "0" and "-1" as frame times too short to run; "1e30" does reach
            // the console.
            case 2: return "dt " + From(std::vector<const char*>{"0.0166667", "0.1", "0.5", "1e30", "0", "-1"});
            case 3: return "click " + Name();
            case 4: return "hold " + Name();
            case 5: return "release " + Name();
            case 6: return "set " + Name() + " " + (Pick(2) == 0 ? Number() : From(kToggleWords));
            // One send in three goes without an argument.
            case 7: return "send " + Name() + " " + From(kOperations) + (Pick(3) == 0 ? "" : " " + Number());
            case 8: return "pointer " + From(kActions) + " " + Number() + " " + Number();
            case 9: return "touch " + Number() + " " + From(kActions) + " " + Number() + " " + Number();
            case 10: return "wheel " + Number();
            case 11: return "key " + From(std::vector<const char*>{"Escape", "Space", "z", "x", ""});
            case 12:
                return "spawn " + Name() + " " + Number() + " " + Number() + " " + Number() +
                       (Pick(2) == 0 ? "" : " " + Number());
            case 13: return "text " + Name();
            case 14: return "objects " + From(kWords);
            case 15: return "count " + From(kWords);
            case 16: return From(std::vector<const char*>{"state", "log", "signal", "prefs", "objects", "count"});
            case 17: return "# " + Name();
            default:
                return From(std::vector<const char*>{"click GoodButton", "click EvilButton", "click EndlessButton",
                                                     "hold PedestrianSwitch", "release VehicleSwitch", "prefs"});
        }
    }

    std::string Mutate(std::string line) {
        // One to four edits, each made on the result of the one before.
        for (int n = 1 + Pick(4); n > 0; --n) {
            // Chosen again for every edit because the length changes. On an empty line it is 0,
            // where inserting still works; overwriting and erasing need a character and are
            // guarded.
            const std::size_t at = line.empty() ? 0 : static_cast<std::size_t>(Pick(static_cast<int>(line.size())));
            switch (Pick(7)) {
                case 0:
                    if (!line.empty()) line[at] = static_cast<char>(Pick(256));
                    break;
                case 1: line.insert(at, 1, static_cast<char>(Pick(256))); break;
                case 2:
                    if (!line.empty()) line.erase(at, 1);
                    break;
                case 3: line.insert(at, From(kSeparators)); break;
                case 4: line.insert(at, Number()); break;
                case 5: line += " " + Name(); break;
                // Keeps what comes before the position, so at least one character goes, and the
                // whole line when the position is 0.
                default: line = line.substr(0, at); break;
            }
        }
        // RunLine is given a single line, so line ends that the edits brought in are taken out.
        std::erase(line, '\n');
        return line;
    }

    std::string Bytes() {
        // At most 79 bytes, and fewer when some turn out to be line ends, which are erased below.
        std::string line(static_cast<std::size_t>(Pick(80)), ' ');
        for (char& c : line) c = static_cast<char>(Pick(256));
        std::erase(line, '\n');
        return line;
    }

    static constexpr const char* kWords[] = {
        "Enemy",          "Car",     "Dead",    "Blast",       "Reversible", "",
        "GameController", "KillGUI", "SaveGUI", "PanelConfig", "nobody",     "\xE6\x96\x91"};
    // Values at and just past the edges of number types: 2147483647 is the largest 32-bit integer
    // and 2147483648 one too many, while 1e300 fits a double but not a float. Others are written
    // oddly or are not numbers at all.
    static constexpr const char* kNumbers[] = {
        "0",     "1",     "-1",    "3",   "2147483647", "-2147483648", "2147483648", "99999999999999999999",
        "1e30",  "-1e30", "1e300", "nan", "inf",        "-inf",        "0.5",        "+3",
        "1e-40", "abc",   "0x10",  "-0",  "1.",         ".5"};
    static constexpr const char* kOperations[] = {"AddSP",
                                                  "AddKP",
                                                  "AddSC",
                                                  "AddKC",
                                                  "AddNK",
                                                  "AddDE",
                                                  "StartLevel",
                                                  "Reset",
                                                  "Wait",
                                                  "WaitSignIn",
                                                  "LoadConfig",
                                                  "SaveConfig",
                                                  "RevisePanelValues",
                                                  "NextBGM",
                                                  "Quality",
                                                  "TrafficChange",
                                                  "Sound",
                                                  "AbortPanelOn",
                                                  "PauseBtnPressed",
                                                  "PlayBtnPressed",
                                                  "ConfigBtnPressed",
                                                  "ConsoleBtnPressed",
                                                  "Abort",
                                                  "KillBtnPressed",
                                                  "SaveBtnPressed",
                                                  "NoSuchOperation"};
    static constexpr const char* kActions[] = {"down", "move", "up", "sideways"};
    static constexpr const char* kToggleWords[] = {"on", "off", "maybe"};
    static constexpr const char* kSeparators[] = {" ", "\t", "#", "\r", "  "};

    std::mt19937 random_;
    std::vector<std::string> names_;
};

// Totals over the scripts of a run. Lines counts only what was given to the console; lines held
// back are in skipped, and silent successes are in neither answers nor errors.
struct Tally {
    long scripts = 0;
    long lines = 0;
    long answers = 0;
    long errors = 0;
    long skipped = 0;
};

// Runs one script of random lines on a fresh game; every printed line must be one JSON
// value, a failed line exactly one error object naming its number, a query that ran exactly
// one answer, any other line nothing.
void RunScript(std::uint32_t seed, int length, Tally& tally) {
    HeadlessGame game(seed);
    LineMaker maker(seed, game.scene);
    // Three bad lines end a script, so that one fault does not fill the report with its repeats.
    int failures = 0;
    const std::vector<std::string> opening = maker.Opening();
    for (int number = 1; number <= length && failures < 3; ++number) {
        const std::size_t at = static_cast<std::size_t>(number - 1);
        const std::string line = at < opening.size() ? opening[at] : maker.Next();
        // A line held back still uses up its number, so the number in a failure message is its
        // place in the script.
        if (TooSlow(line)) {
            ++tally.skipped;
            continue;
        }
        // Emptied before each line, so that what is printed belongs to this line alone.
        game.out.str("");
        const bool ran = game.console.RunLine(line, number);
        ++tally.lines;
        const std::string printed = game.out.str();
        std::vector<nlohmann::json> values;
        // Output must be empty or end with a line end; a last line cut short would otherwise still
        // be read by getline and pass.
        bool wellFormed = printed.empty() || printed.back() == '\n';
        std::istringstream lines(printed);
        for (std::string text; std::getline(lines, text);) {
            // With exceptions off, text that is not JSON gives a discarded value, which the next
            // line counts as a failure instead of ending the test.
            values.push_back(nlohmann::json::parse(text, nullptr, false));
            if (values.back().is_discarded()) wellFormed = false;
        }
        const auto words = Words(line);
        const bool query = !words.empty() && kQueries.count(words[0]) != 0;
        if (!ran) {
            ++tally.errors;
            wellFormed = wellFormed && values.size() == 1 && values[0].is_object() && values[0].contains("error") &&
                         values[0]["line"] == number;
        } else if (query) {
            ++tally.answers;
            // An answer may be any kind of JSON value, but an error object from a line reported as
            // run is a contradiction.
            wellFormed = wellFormed && values.size() == 1 && !(values[0].is_object() && values[0].contains("error"));
        } else {
            wellFormed = wellFormed && values.empty();
        }
        if (!wellFormed) {
            ++failures;
            // The line may hold bytes that are not UTF-8, on which dump would throw by default.
            // Here they are replaced, and other characters outside ASCII are escaped, so the
            // report stays printable.
            const std::string shown =
                nlohmann::json(line).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
            ADD_FAILURE() << "seed " << seed << ", line " << number << ": " << shown << " printed:\n" << printed;
        }
    }
    ++tally.scripts;
}

// Short and the same every run unless CROSSING_FUZZ_SECONDS asks for longer, with new seeds.
TEST(ConsoleParserFuzz, RandomAndMutatedLinesNeverCrashAndAnswerOneJsonLineEach) {
    const char* asked = std::getenv("CROSSING_FUZZ_SECONDS");
    // Unset, or text that atof cannot read, gives 0 and leaves only the fixed seeds.
    const double seconds = asked != nullptr ? std::atof(asked) : 0.0;
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    Tally tally;
    std::uint32_t seed = 1;
    // Seeds 1 to 20 run whatever the time, at most 4000 lines in all. Beyond them the clock is
    // read only between scripts, so a run of 60 seconds ends with the first script to finish after
    // that.
    do {
        RunScript(seed++, 200, tally);
    } while (!HasFailure() && (seed <= 20 || elapsed() < seconds));
    // The seed already stands one past the last script, hence the subtraction in the range.
    std::cout << "ConsoleParserFuzz: " << tally.scripts << " scripts, " << tally.lines << " lines run ("
              << tally.answers << " answers, " << tally.errors << " errors), " << tally.skipped
              << " too slow to run, seeds 1 to " << seed - 1 << ", " << static_cast<long>(elapsed()) << " s\n";
}

}  // namespace
}  // namespace crossing
