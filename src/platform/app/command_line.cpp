/*
 * Turns the program's arguments into Options, or into an exit status when there is nothing to run.
 * CLI11 parses first, then options that would have no effect in the chosen mode are refused, and
 * last the environment fills in advert ids the arguments left out. A result without an exit status
 * means the options are ready to use.
 */
#include "platform/app/command_line.h"

#include <cstdlib>
#include <ostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/app/game_options.h"
#include "platform/app/option_checks.h"

namespace crossing::platform {

namespace {

constexpr const char* kAdAppIdVariable = "CROSSING_AD_APP_ID";
constexpr const char* kAdUnitIdVariable = "CROSSING_AD_UNIT_ID";
constexpr int kBadOptionStatus = 2;
constexpr long long kMinimumWindowSide = 160;
constexpr long long kMaximumWindowSide = 16384;
constexpr long long kMostFramesPerSecond = 1000;
// The largest unsigned 32-bit value, which is why these limits are long long.
constexpr long long kLargestSeed = 4294967295;

// CLI11 names the option, a colon, then the validator's words: "--width must be ..." reads
// better. Every fault is one line of the program's own.
std::string FailureLine(const CLI::App*, const CLI::Error& error) {
    // Only the colon is erased, so "--width: must be ..." becomes "--width must be ...".
    // Validation errors already say what is accepted and get no pointer to the help.
    std::string text = error.what();
    if (const auto at = text.find(": must be "); at != std::string::npos) text.erase(at, 1);
    if (error.get_name() != "ValidationError") text += " (crossing --help lists the options)";
    return "crossing: " + text + "\n";
}

// An option given for one mode while another was chosen, and why it does nothing there.
struct Misplaced {
    // Points into the CLI::App of ParseCommandLine and is valid only as long as that is.
    const CLI::Option* option = nullptr;
    std::string why;
};

}  // namespace

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    // An unset variable gives nullopt, while one set to nothing gives an empty string, which
    // replaces the default id further down.
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

CommandLine ParseCommandLine(int argc, const char* const argv[], const Environment& environment, std::ostream& out,
                             std::ostream& err, const GameHooks& game) {
    CommandLine result;
    Options& options = result.options;

    CLI::App app(game.description, "crossing");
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

    // Kept apart from Options so that windowMode stays untouched when neither flag is given.
    // Giving both is already a parse error through excludes.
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
    auto* maxFps =
        app.add_option("--max-fps", options.maxFps, "Window mode: frames a second at most (default 60; 0 for no limit)")
            ->type_name("N")
            ->transform(WholeNumber(0, kMostFramesPerSecond));

    // The game's options join the same app and must be added before the parse, or they would be
    // rejected as unknown.
    GameOptions gameOptions(app);
    if (game.addOptions) game.addOptions(gameOptions);

    try {
        // In CLI11 Success derives from ParseError, so it has to be caught first; otherwise --help
        // and --version would end with status 2.
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        result.exitStatus = app.exit(done, out, err);
        return result;
    } catch (const CLI::ParseError& problem) {
        app.exit(problem, out, err);
        // Replaces CLI11's own error codes, so each kind of bad option ends with the same status.
        result.exitStatus = kBadOptionStatus;
        return result;
    }

    // Options that would be silently ignored are refused, so nobody waits for what they asked.
    std::vector<Misplaced> misplaced;
    // Collects candidates whether or not they were given; the count test in the reporting loop
    // below drops the unused ones.
    for (const GameOptions::Dependent& d : gameOptions.Dependents())
        if (d.mode->count() == 0)
            misplaced.push_back({d.option, "does nothing without " + d.mode->get_name() + ": " + d.why});
    const CLI::Option* windowless = headless->count() != 0 ? headless : nullptr;
    // A game option that opens no window takes the place of --headless in the message, and the
    // last one given wins.
    for (const CLI::Option* option : gameOptions.Windowless())
        if (option->count() != 0) windowless = option;
    if (windowless != nullptr) {
        const std::string why = "does nothing with " + windowless->get_name() + ", which opens no window";
        for (const CLI::Option* option : {screenshot, windowedFlag, fullscreenFlag, width, height, maxFps})
            misplaced.push_back({option, why});
    }
    // Goes through the whole list before returning, so the user sees all misplaced options in one
    // run.
    for (const Misplaced& m : misplaced)
        if (m.option->count() != 0) {
            err << "crossing: " << m.option->get_name() << ' ' << m.why << '\n';
            result.exitStatus = kBadOptionStatus;
        }
    if (result.exitStatus) return result;

    // A windowless game option implies headless even when --headless itself was not given.
    if (windowless != nullptr) options.headless = true;
    if (windowed) options.windowMode = Options::WindowMode::Windowed;
    if (fullscreen) options.windowMode = Options::WindowMode::Fullscreen;
    // The command line beats the environment, which beats the default. Testing the count rather
    // than the value lets a user ask for the default id explicitly and still override the
    // variable.
    if (appId->count() == 0)
        if (auto value = environment(kAdAppIdVariable)) options.adAppId = *value;
    if (unitId->count() == 0)
        if (auto value = environment(kAdUnitIdVariable)) options.adUnitId = *value;
    return result;
}

}  // namespace crossing::platform
