/*
 * Declares the autoplay options on the CLI11 app and lets the parser write straight into the
 * caller's AutoplayOptions, which must therefore outlive the parsing. An option left out keeps the
 * struct's default. The mode is declared first, because the others are then tied to it through the
 * pointer it returned.
 */
#include "program/autoplay_options.h"

#include "platform/app/game_options.h"
#include "platform/app/option_checks.h"

namespace crossing {

namespace {

// Fits an int, the type of both fields it bounds.
constexpr long long kMostLevels = 1000000;

}  // namespace

void AddAutoplayOptions(platform::GameOptions& options, AutoplayOptions& autoplay) {
    CLI::App& app = options.App();
    auto* mode = app.add_option("--autoplay", autoplay.mode,
                                "Play headless with the two signal switches only and print a JSON summary")
                     ->type_name("good|evil")
                     ->check(platform::OneOf({"good", "evil"}));
    auto* policy = app.add_option("--policy", autoplay.policy, "Autoplay: how it decides (default strong)")
                       ->type_name("strong|simple|novice|idle|wrong")
                       ->check(platform::OneOf({"strong", "simple", "novice", "idle", "wrong"}));
    // A transform may replace the typed text before it is converted, whereas a check only accepts
    // or refuses it.
    auto* level = app.add_option("--level", autoplay.level, "Autoplay: shown level to start at (default 1)")
                      ->type_name("N")
                      ->transform(platform::WholeNumber(1, kMostLevels));
    auto* seconds = app.add_option("--seconds", autoplay.seconds,
                                   "Autoplay: game seconds to play at most (default: until the game ends)")
                        ->type_name("S")
                        ->check(platform::PositiveSeconds());
    // The range starts at 1, so the default 0 stays free to mean no limit.
    auto* levels = app.add_option("--levels", autoplay.levels, "Autoplay: levels to play at most (default: no limit)")
                       ->type_name("N")
                       ->transform(platform::WholeNumber(1, kMostLevels));

    options.OpensNoWindow(mode);
    options.OnlyWith(policy, mode, "it is how the autoplay decides");
    options.OnlyWith(level, mode, "it is the level the autoplay starts at");
    options.OnlyWith(seconds, mode, "it limits how long the autoplay plays");
    options.OnlyWith(levels, mode, "it limits how many levels the autoplay plays");
}

}  // namespace crossing
