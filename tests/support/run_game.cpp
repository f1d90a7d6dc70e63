/*
 * Runs the game binary through the shell and collects its exit code, standard output and standard
 * error. RunGame stores the script in a fresh folder and hands over to RunProgram, which parses
 * each non-empty output line as JSON. First, All and Lists then search those parsed lines.
 */
#include "support/run_game.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace crossing::testing {

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace

// The reference points into this run's lines, so it lives no longer than they do; only the null
// result is shared and static.
const nlohmann::json& GameRun::First(const std::string& key) const {
    static const nlohmann::json none;
    for (const auto& line : lines)
        if (line.is_object() && line.contains(key)) return line;
    return none;
}

std::vector<nlohmann::json> GameRun::All(const std::string& key) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines)
        if (line.is_object() && line.contains(key)) found.push_back(line);
    return found;
}

std::vector<nlohmann::json> GameRun::Lists() const {
    std::vector<nlohmann::json> lists;
    for (const auto& line : lines)
        if (line.is_array()) lists.push_back(line);
    return lists;
}

GameRun RunGame(const std::string& script, const std::vector<std::string>& arguments) {
    const std::string scriptPath = TempFolder("script") + "/script.txt";
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // the program opens it.
    std::ofstream(scriptPath) << script;
    std::vector<std::string> all = {"--headless", "--script", scriptPath};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(all);
}

GameRun RunProgram(const std::vector<std::string>& arguments) {
    const std::string errorPath = TempFolder("run") + "/stderr.txt";
    std::string command = Quote(CROSSING_BINARY);
    for (const auto& a : arguments) command += " " + Quote(a);
    // Errors go to a file to keep them out of the JSON on the pipe, and the empty input gives any
    // read an immediate end of file.
    command += " 2>" + Quote(errorPath) + " </dev/null";

    GameRun run;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    // Called only after the output has been read to its end, so the child is not cut off while
    // still writing.
    const int status = pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = text;

    std::istringstream lines(text);
    // With exceptions turned off, a line that is not JSON becomes a discarded value, which is
    // neither object nor array and so is passed over by the lookups.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    run.errors = ReadFile(errorPath);
    return run;
}

}  // namespace crossing::testing
