#include "platform/app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/runtime/number_text.h"

namespace crossing::platform {

namespace {

constexpr const char* kAdAppIdVariable = "CROSSING_AD_APP_ID";
constexpr const char* kAdUnitIdVariable = "CROSSING_AD_UNIT_ID";
constexpr int kBadOptionStatus = 2;
constexpr long long kMinimumWindowSide = 160;
constexpr long long kMaximumWindowSide = 16384;
constexpr long long kMostFramesPerSecond = 1000;
constexpr long long kMostLevels = 1000000;
constexpr long long kLargestSeed = 4294967295;

template <class Number>
std::optional<Number> Parse(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (problem != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// What a value must be, and why this one is not, in the words of the messages below.
std::string Refusal(const std::string& wanted, const std::string& text) {
    if (!ReadDouble(text)) return "must be " + wanted + "; \"" + text + "\" is not a number";
    return "must be " + wanted + ", not " + text;
}

// A whole number from lo to hi, in decimal: CLI11 alone would read "010" as octal, and
// state the range in digits nobody asked for. The text is rewritten in plain decimal.
CLI::Validator WholeNumber(long long lo, long long hi) {
    const std::string wanted = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, wanted](std::string& text) {
            const auto value = Parse<long long>(text);
            if (!value || *value < lo || *value > hi) return Refusal(wanted, text);
            text = std::to_string(*value);
            return std::string();
        },
        std::to_string(lo) + " to " + std::to_string(hi));
}

CLI::Validator PositiveSeconds() {
    const std::string wanted = "a number of seconds above 0";
    return CLI::Validator(
        [wanted](std::string& text) {
            const auto value = ReadDouble(text);
            if (!value || !std::isfinite(*value) || *value <= 0.0) return Refusal(wanted, text);
            return std::string();
        },
        "above 0");
}

CLI::Validator OneOf(const std::vector<std::string>& choices) {
    std::string wanted;
    for (std::size_t i = 0; i < choices.size(); ++i)
        wanted += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return CLI::Validator(
        [choices, wanted](std::string& text) {
            for (const std::string& choice : choices)
                if (text == choice) return std::string();
            return "must be " + wanted + ", not \"" + text + "\"";
        },
        wanted);
}

// CLI11 names the option, a colon, then the validator's words: "--level must be ..." reads
// better. Every fault is one line of the program's own.
std::string FailureLine(const CLI::App*, const CLI::Error& error) {
    std::string text = error.what();
    if (const auto at = text.find(": must be "); at != std::string::npos) text.erase(at, 1);
    if (error.get_name() != "ValidationError") text += " (crossing --help lists the options)";
    return "crossing: " + text + "\n";
}

// An option given for one mode while another was chosen, and why it does nothing there.
struct Misplaced {
    const CLI::Option* option = nullptr;
    const char* why = "";
};

}  // namespace

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

CommandLine ParseCommandLine(int argc, const char* const argv[], const Environment& environment, std::ostream& out,
                             std::ostream& err, const std::string& description) {
    CommandLine result;
    Options& options = result.options;

    CLI::App app(description, "crossing");
    app.failure_message(FailureLine);
    app.set_version_flag("--version", "crossing " CROSSING_VERSION);
    auto* headless = app.add_flag("--headless", options.headless, "Run without a window, driven by the script console");
    app.add_option("--script", options.script, "Read console commands from FILE instead of standard input")
        ->type_name("FILE");
    app.add_option("--seed", options.seed, "Seed of the scene's random numbers (default 1)")
        ->type_name("N")
        ->transform(WholeNumber(0, kLargestSeed));
    app.add_option("--prefs", options.prefs, "Keep the preferences in this SQLite FILE")->type_name("FILE");
    auto* appId = app.add_option("--ad-app-id", options.adAppId,
                                 std::string("Advert application id (also ") + kAdAppIdVariable + ")")
                      ->type_name("ID")
                      ->capture_default_str();
    auto* unitId = app.add_option("--ad-unit-id", options.adUnitId,
                                  std::string("Interstitial advert unit id (also ") + kAdUnitIdVariable + ")")
                       ->type_name("ID")
                       ->capture_default_str();

    bool windowed = false;
    bool fullscreen = false;
    auto* windowedFlag = app.add_flag("--windowed", windowed, "Window mode: open a window (the default)");
    auto* fullscreenFlag =
        app.add_flag("--fullscreen", fullscreen, "Window mode: fill the screen")->excludes(windowedFlag);
    auto* width = app.add_option("--width", options.width, "Window mode: width of the window")
                      ->type_name("PIXELS")
                      ->transform(WholeNumber(kMinimumWindowSide, kMaximumWindowSide));
    auto* height = app.add_option("--height", options.height, "Window mode: height of the window")
                       ->type_name("PIXELS")
                       ->transform(WholeNumber(kMinimumWindowSide, kMaximumWindowSide));
    auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                      "Window mode: write the frame drawn after the script as a PNG FILE, then quit")
                           ->type_name("FILE");
    auto* maxFps = app.add_option("--max-fps", options.maxFps,
                                  "Window mode: frames a second at most (default 60; 0 for no limit)")
                       ->type_name("N")
                       ->transform(WholeNumber(0, kMostFramesPerSecond));

    auto* autoplay = app.add_option("--autoplay", options.autoplay,
                                    "Play headless with the two signal switches only and print a JSON summary")
                         ->type_name("good|evil")
                         ->check(OneOf({"good", "evil"}));
    auto* policy = app.add_option("--policy", options.policy, "Autoplay: how it decides (default strong)")
        ->type_name("strong|simple|novice|idle|wrong")
        ->check(OneOf({"strong", "simple", "novice", "idle", "wrong"}));
    auto* level = app.add_option("--level", options.level, "Autoplay: shown level to start at (default 1)")
                      ->type_name("N")
                      ->transform(WholeNumber(1, kMostLevels));
    auto* seconds =
        app.add_option("--seconds", options.seconds, "Autoplay: game seconds to play at most (default: until the game ends)")
            ->type_name("S")
            ->check(PositiveSeconds());
    auto* levels = app.add_option("--levels", options.levels, "Autoplay: levels to play at most (default: no limit)")
                       ->type_name("N")
                       ->transform(WholeNumber(1, kMostLevels));

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        result.exitStatus = app.exit(done, out, err);
        return result;
    } catch (const CLI::ParseError& problem) {
        app.exit(problem, out, err);
        result.exitStatus = kBadOptionStatus;
        return result;
    }

    // Options that would be silently ignored are refused, so nobody waits for what they asked.
    std::vector<Misplaced> misplaced;
    if (autoplay->count() == 0) {
        misplaced.push_back({policy, "does nothing without --autoplay: it is how the autoplay decides"});
        misplaced.push_back({level, "does nothing without --autoplay: it is the level the autoplay starts at"});
        misplaced.push_back({seconds, "does nothing without --autoplay: it limits how long the autoplay plays"});
        misplaced.push_back({levels, "does nothing without --autoplay: it limits how many levels the autoplay plays"});
    }
    if (headless->count() != 0 || autoplay->count() != 0) {
        const char* why = autoplay->count() != 0 ? "does nothing with --autoplay, which opens no window"
                                                 : "does nothing with --headless, which opens no window";
        for (const CLI::Option* option : {screenshot, windowedFlag, fullscreenFlag, width, height, maxFps})
            misplaced.push_back({option, why});
    }
    for (const Misplaced& m : misplaced)
        if (m.option->count() != 0) {
            err << "crossing: " << m.option->get_name() << ' ' << m.why << '\n';
            result.exitStatus = kBadOptionStatus;
        }
    if (result.exitStatus) return result;

    if (!options.autoplay.empty()) options.headless = true;
    if (windowed) options.windowMode = Options::WindowMode::Windowed;
    if (fullscreen) options.windowMode = Options::WindowMode::Fullscreen;
    if (appId->count() == 0)
        if (auto value = environment(kAdAppIdVariable)) options.adAppId = *value;
    if (unitId->count() == 0)
        if (auto value = environment(kAdUnitIdVariable)) options.adUnitId = *value;
    return result;
}

}  // namespace crossing::platform
