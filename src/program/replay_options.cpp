/*
 * Declares the replay options on the CLI11 app, which writes the parsed values straight into the
 * caller's ReplayOptions, so that struct must outlive the parsing. The exclusion with --script
 * takes hold only if that option was added before this runs.
 */
#include "program/replay_options.h"

#include "platform/app/game_options.h"

namespace crossing {

void AddReplayOptions(platform::GameOptions& options, ReplayOptions& replay) {
    CLI::App& app = options.App();
    auto* file = app.add_option("--replay", replay.file, "Play back a replay FILE")->type_name("FILE");
    auto* verify = app.add_flag("--verify", replay.verify,
                                "Replay: play it headless as fast as it can and check its tallies (exit 0 or 1)");
    // The replay's own actions drive it.
    if (CLI::Option* script = app.get_option_no_throw("--script")) file->excludes(script);
    options.OpensNoWindow(verify);
    options.OnlyWith(verify, file, "it checks a replay file");
}

}  // namespace crossing
