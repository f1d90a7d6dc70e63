#include "platform/app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <ostream>

#include <CLI/CLI.hpp>

namespace crossing::platform {

namespace {

constexpr const char* kAdAppIdVariable = "CROSSING_AD_APP_ID";
constexpr const char* kAdUnitIdVariable = "CROSSING_AD_UNIT_ID";
constexpr int kBadOptionStatus = 2;
constexpr int kMinimumWindowSide = 160;
constexpr int kMaximumWindowSide = 16384;

// Decimal only: CLI11 would read "010" as octal.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    std::uint32_t seed = 0;
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, seed);
    if (problem != std::errc() || stop != end || text.empty()) return std::nullopt;
    return seed;
}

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
    std::string seedText;

    CLI::App app(description, "crossing");
    app.set_version_flag("--version", "crossing " CROSSING_VERSION);
    app.add_flag("--headless", options.headless, "Run without a window, driven by the script console");
    app.add_option("--script", options.script, "Read console commands from FILE instead of standard input")
        ->type_name("FILE");
    app.add_option("--seed", seedText, "Seed of the scene's random numbers (default 1)")
        ->type_name("N")
        ->check([](const std::string& text) {
            return ParseSeed(text) ? std::string() : "a whole number from 0 to 4294967295 is needed, not " + text;
        });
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
    app.add_flag("--fullscreen", fullscreen, "Window mode: fill the screen")->excludes(windowedFlag);
    app.add_option("--width", options.width, "Window mode: width of the window")
        ->type_name("PIXELS")
        ->check(CLI::Range(kMinimumWindowSide, kMaximumWindowSide));
    app.add_option("--height", options.height, "Window mode: height of the window")
        ->type_name("PIXELS")
        ->check(CLI::Range(kMinimumWindowSide, kMaximumWindowSide));
    app.add_option("--screenshot", options.screenshot,
                   "Window mode: write the frame drawn after the script as a PNG FILE, then quit")
        ->type_name("FILE");

    app.add_option("--autoplay", options.autoplay,
                   "Play headless with the two signal switches only and print a JSON summary")
        ->type_name("good|evil")
        ->check(CLI::IsMember({"good", "evil"}));
    app.add_option("--policy", options.policy, "Autoplay: how it decides (default strong)")
        ->type_name("strong|simple|idle")
        ->check(CLI::IsMember({"strong", "simple", "idle"}));
    app.add_option("--level", options.level, "Autoplay: shown level to start at (default 1)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    app.add_option("--seconds", options.seconds, "Autoplay: game seconds to play at most (default: until the game ends)")
        ->type_name("S")
        ->check(CLI::PositiveNumber);
    app.add_option("--levels", options.levels, "Autoplay: levels to play at most (default: no limit)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);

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

    if (!options.autoplay.empty()) options.headless = true;
    if (windowed) options.windowMode = Options::WindowMode::Windowed;
    if (fullscreen) options.windowMode = Options::WindowMode::Fullscreen;
    if (!seedText.empty()) options.seed = *ParseSeed(seedText);
    if (appId->count() == 0)
        if (auto value = environment(kAdAppIdVariable)) options.adAppId = *value;
    if (unitId->count() == 0)
        if (auto value = environment(kAdUnitIdVariable)) options.adUnitId = *value;
    return result;
}

}  // namespace crossing::platform
