#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/ads/ad_service.h"
#include "platform/app/game_hooks.h"

namespace crossing::platform {

// Reads an environment variable: nullopt when it is not set. Tests pass their own.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// The environment of this process.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// What the program was asked to do.
struct Options {
    bool headless = false;
    // Empty: the console reads standard input.
    std::string script;
    std::uint32_t seed = 1;
    // Empty: the default store (in memory when headless, the user's file otherwise).
    std::string prefs;
    std::string adAppId = AdSettings::kDefaultAppId;
    std::string adUnitId = AdSettings::kDefaultInterstitialId;

    // Window mode only.
    enum class WindowMode { Default, Windowed, Fullscreen };
    WindowMode windowMode = WindowMode::Default;
    // Size of the window in screen units; 0 picks one that fits the display.
    int width = 0;
    int height = 0;
    // Written as PNG from the frame drawn after the script has run; then the program quits.
    std::string screenshot;
    // Frames a second the window keeps to at most; 0 draws each frame as soon as the last is done.
    int maxFps = 60;
};

// The options, or the exit status when the program has nothing more to do
// (--help, --version, a bad option).
struct CommandLine {
    Options options;
    std::optional<int> exitStatus;
};

// Reads the command line: the engine's options and those the game adds (its values land
// where the game put them). The advert ids may also come from CROSSING_AD_APP_ID and
// CROSSING_AD_UNIT_ID; the command line wins. Help (headed by the game's description) and
// version go to out; a bad value, or an option that does nothing in the mode chosen, is
// one line on err each, and exit status 2.
CommandLine ParseCommandLine(int argc, const char* const argv[], const Environment& environment, std::ostream& out,
                             std::ostream& err, const GameHooks& game = {});

}  // namespace crossing::platform
