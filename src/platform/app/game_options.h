#pragma once

#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

namespace crossing::platform {

// The game's side of the command line: it adds its own options to the engine's parser
// (the checks of option_checks.h fit them), and says which of them run without a window
// and which mean nothing without another. --help lists them after the engine's.
class GameOptions {
public:
    // An option that does nothing unless its mode is given too.
    struct Dependent {
        const CLI::Option* option = nullptr;
        const CLI::Option* mode = nullptr;
        std::string why;
    };

    explicit GameOptions(CLI::App& app) : app_(app) {}

    CLI::App& App() { return app_; }
    // Given, the option runs the game with no window: it implies --headless, and the
    // window's options beside it are refused.
    void OpensNoWindow(const CLI::Option* option) { windowless_.push_back(option); }
    // Given without `mode`, the option is refused: "--option does nothing without --mode: why".
    void OnlyWith(const CLI::Option* option, const CLI::Option* mode, std::string why) {
        dependents_.push_back({option, mode, std::move(why)});
    }

    const std::vector<const CLI::Option*>& Windowless() const { return windowless_; }
    const std::vector<Dependent>& Dependents() const { return dependents_; }

private:
    CLI::App& app_;
    std::vector<const CLI::Option*> windowless_;
    std::vector<Dependent> dependents_;
};

}  // namespace crossing::platform
