#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace crossing::testing {

// What one run of the real program printed.
struct GameRun {
    int exitCode = -1;
    std::string output;                 // standard output as printed
    std::vector<nlohmann::json> lines;  // standard output, one JSON value a line
    std::string errors;                 // standard error

    // The first printed object that has this key, or null.
    const nlohmann::json& First(const std::string& key) const;
    // Every printed object that has this key, in order.
    std::vector<nlohmann::json> All(const std::string& key) const;
    // The printed lists of objects (`objects TAG`), in order.
    std::vector<nlohmann::json> Lists() const;
};

// Runs the game headless on a script, with extra command-line arguments.
GameRun RunGame(const std::string& script, const std::vector<std::string>& arguments = {});
// Runs the program with these arguments alone.
GameRun RunProgram(const std::vector<std::string>& arguments);

}  // namespace crossing::testing
