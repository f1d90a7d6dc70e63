/*
 * Connects recordings to the console and the command line: saving the last finished game,
 * describing a file, and playing one back for an exit status. The console helpers answer an empty
 * string on success and otherwise the usage or the problem. Playback insists on a recording from
 * the same build, while describing a file does not.
 */
#include "platform/app/replay_runner.h"

#include <ostream>

#include "platform/app/game_hooks.h"
#include "platform/app/replay_player.h"
#include "platform/app/script_console.h"
#include "platform/replay/input_recorder.h"
#include "platform/replay/recording_file.h"
#include "platform/runtime/calendar.h"

namespace crossing::platform {

namespace {

using Json = ScriptConsole::Json;

Json Numbers(const NamedNumbers& numbers) {
    Json j = Json::object();
    for (const auto& [name, value] : numbers) j[name] = value;
    return j;
}

std::string Save(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 3) return ScriptConsole::kUsage;
    Scene& scene = console.GetScene();
    // A scene without a recorder gets the same answer as one in which no game has ended.
    const Recording* game = scene.Has<InputRecorder>() ? scene.Shared<InputRecorder>().LastGame() : nullptr;
    if (game == nullptr) return "no game has ended in this run yet; play one to its end first";
    std::string problem;
    if (!RecordingFile::Write(std::string(line.Arg(2)), *game, problem)) return problem;
    return "";
}

std::string Info(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 3) return ScriptConsole::kUsage;
    Recording recording;
    std::string problem;
    if (!RecordingFile::Read(std::string(line.Arg(2)), recording, problem)) return problem;
    Json j;
    j["version"] = RecordingFile::kFormatVersion;
    j["build"] = recording.build;
    j["seed"] = recording.seed;
    j["date"] = Calendar::DateText(recording.day);
    // The game's own fields share the top level with the engine's: one named "seed" would replace
    // the value above, and one named "frames" would be overwritten below.
    for (const auto& [name, value] : recording.game) j[name] = value;
    j["frames"] = recording.FrameCount();
    j["gameStart"] = recording.gameStart;
    j["events"] = recording.actions.size();
    j["tallies"] = Numbers(recording.finals);
    console.Print(j);
    return "";
}

}  // namespace

// A replay of another build may hold the same actions and mean another game.
bool ReadOurReplay(const std::string& file, Recording& recording, std::string& problem) {
    if (!RecordingFile::Read(file, recording, problem)) return false;
    if (recording.build == CROSSING_VERSION) return true;
    problem = "the replay " + file + " was made by crossing " + recording.build + "; this is crossing " +
              CROSSING_VERSION + ", which plays only its own replays";
    return false;
}

// Returns 0 when the game followed the recording and 1 at a difference. The JSON line goes out in
// both cases, so after a difference its frame count tells how far playback came. An unplayable
// file gets only the error line.
int RunReplayCheck(const std::string& file, const GameHooks& game, std::ostream& out, std::ostream& err) {
    Recording recording;
    std::string problem;
    if (!ReadOurReplay(file, recording, problem)) {
        err << "crossing: " << problem << '\n';
        return kUnplayableReplayStatus;
    }
    ReplayPlayer player(recording, game);
    player.PlayToEnd();
    Json j;
    j["replay"] = file;
    j["frames"] = player.Frame();
    j["matches"] = player.Difference().empty();
    j["tallies"] = Numbers(player.Finals());
    // With the replace handler, bytes that are not valid UTF-8, which a file name may hold, become
    // replacement characters instead of making dump throw.
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (player.Difference().empty()) return 0;
    err << "crossing: the replay " << file << " differs at " << player.Difference() << '\n';
    return 1;
}

void AddReplayCommands(ScriptConsole& console) {
    console.AddCommand({"replay", "replay save FILE | replay info FILE", [&console](const ConsoleLine& line) {
                            if (line.Count() >= 2 && line.Arg(1) == "save") return Save(console, line);
                            if (line.Count() >= 2 && line.Arg(1) == "info") return Info(console, line);
                            return std::string(ScriptConsole::kUsage);
                        }});
}

}  // namespace crossing::platform
