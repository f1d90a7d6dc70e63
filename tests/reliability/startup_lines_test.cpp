/*
 * Runs the real game with something wrong at startup and checks that its standard error says so in
 * a single line: no display, an empty font, no sound device, or a stored speed out of range.
 * RunProgram starts the binary through the shell with a chosen environment and collects the error
 * lines; Mentioning counts the matching ones, so a repeated line fails as surely as a missing one.
 * The stored speed test goes through RunGame instead, and edits the store with SQLite between two
 * runs.
 */
#include <sys/wait.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "support/temp_folder.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/render/xvfb_display.h"
#endif

namespace crossing {
namespace {

struct ProgramRun {
    // Stays -1 unless the command ended by exiting, so it cannot be taken for a real exit code.
    int exitCode = -1;
    std::vector<std::string> lines;  // standard error
};

// The real program with these variables and arguments; standard output is not wanted.
ProgramRun RunProgram(const std::string& folder, const std::string& variables, const std::string& arguments) {
    // The same name for each run in a folder; the shell's redirection empties it first, so no
    // lines of an earlier run are read.
    const std::string errors = folder + "/err.txt";
    // The variables land among env's own arguments, so they may hold options such as "-u DISPLAY"
    // as well as assignments, options first. They and the arguments are pasted in unquoted:
    // callers quote their own paths, and the folder must hold no single quote.
    const std::string command = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u ALSOFT_LOGLEVEL " + variables + " '" +
                                CROSSING_BINARY "' " + arguments + " >/dev/null 2>'" + errors + "' </dev/null";
    ProgramRun run;
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code: an exit with 2 has to be unpacked before
    // it compares equal to 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

// Counts lines, not occurrences: a line holding the text twice counts once.
int Mentioning(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

#if defined(CROSSING_HAVE_WINDOW)

// No window can open: one line of the game's own, and exit 2, never a run nobody sees.
TEST(StartupLines, ADisplayThatCannotBeOpenedIsOneLineAndExitTwo) {
    const std::string folder = testing::TempFolder("no-display");
    struct Case {
        const char* variables;
        const char* line;
    };
    const Case cases[] = {
        {"-u DISPLAY",
         "crossing: no display to open the game window on (DISPLAY is not set); run it on a desktop, under Xvfb, "
         "or with --headless"},
        {"DISPLAY=:987",
         "crossing: cannot open the game window: no display answers at DISPLAY=:987; run it on a desktop, under "
         "Xvfb, or with --headless"},
    };
    // An X server for :987 would listen on this socket, and the second case needs that nobody
    // answers there.
    ASSERT_FALSE(std::filesystem::exists("/tmp/.X11-unix/X987")) << "a server answers at :987 here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variables);
        const ProgramRun run = RunProgram(folder, c.variables, "--windowed --prefs '" + folder + "/p.db'");
        EXPECT_EQ(run.exitCode, 2);
        // Compares all of standard error, so an extra line from a library fails the test too.
        EXPECT_EQ(run.lines, std::vector<std::string>{c.line});
    }
}

// A font file that holds nothing and a sound library with no device each give the game's
// one line; the libraries' own lines about the missing card are not shown.
TEST(StartupLines, ABrokenFontAndNoSoundDeviceAreOneLineEachAndTheWindowRuns) {
    const testing::XvfbDisplay& display = testing::XvfbDisplay::ForThisProcess();
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("startup-lines");
    // Opening the stream and dropping it at once leaves an empty file, which is what the font
    // message below must report.
    std::ofstream(folder + "/empty.ttf");
    // An empty configuration defines no ALSA devices, and ALSOFT_DRIVERS=alsa below keeps OpenAL
    // from turning to another backend, so opening the output fails even on a machine with a sound
    // card.
    std::ofstream(folder + "/alsa.conf");
    std::ofstream(folder + "/script.txt") << "frames 3\n";
    const ProgramRun run =
        RunProgram(folder,
                   "DISPLAY=" + display.Name() + " LIBGL_ALWAYS_SOFTWARE=1 CROSSING_FONT='" + folder +
                       "/empty.ttf' ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH='" + folder + "/alsa.conf'",
                   "--windowed --width 640 --height 360 --prefs '" + folder + "/p.db' --script '" + folder +
                       "/script.txt' --screenshot '" + folder + "/shot.png'");
    // Joined only to show the whole error output when a check fails.
    std::string all;
    for (const std::string& line : run.lines) all += line + "\n";
    EXPECT_EQ(run.exitCode, 0) << all;
    EXPECT_EQ(Mentioning(run.lines, "The interface font " + folder + "/empty.ttf cannot be used: it is empty"), 1)
        << all;
    EXPECT_EQ(Mentioning(run.lines, "No sound device: OpenAL could not open the default output"), 1) << all;
    EXPECT_EQ(Mentioning(run.lines, "ALSA lib"), 0) << all;
    EXPECT_EQ(Mentioning(run.lines, "AL lib"), 0) << all;
    // The picture shows that the run got as far as drawing, which the exit code alone would not.
    EXPECT_TRUE(std::filesystem::exists(folder + "/shot.png")) << all;
}

#endif

// A store made by the game, then given a speed no slider can set: one line, and the run goes on.
TEST(StartupLines, AHugeStoredCameraSpeedIsOneLineNamingTheKey) {
    const std::string folder = testing::TempFolder("huge-speed");
    const std::string store = folder + "/p.db";
    // The first run creates the store and its prefs table, which the insert below relies on.
    ASSERT_EQ(testing::RunGame("frames 5\nsend PanelConfig SaveConfig\n", {"--prefs", store}).exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    // 1e300 fits SQLite's 8-byte real but is far above the largest float, about 3.4e38, so the
    // game cannot take it as it stands.
    EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES ('rotateSpeed', 'float', 1e300)", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // SQLite does not count the row a REPLACE removes, so this is 1 whether or not the key was
    // stored before.
    EXPECT_EQ(sqlite3_changes(db), 1);
    // Closed before the next run, so this connection holds no lock on the store the game opens.
    sqlite3_close(db);

    const testing::GameRun run = testing::RunGame("frames 5\nstate\n", {"--prefs", store});
    EXPECT_EQ(run.exitCode, 0);
    std::istringstream errors(run.errors);
    std::vector<std::string> lines;
    for (std::string line; std::getline(errors, line);) lines.push_back(line);
    EXPECT_EQ(Mentioning(lines, "\"rotateSpeed\""), 1) << run.errors;
    // The count above finds the key by name; this one covers complaints about stored settings in
    // general, so a second one about some other key would fail.
    EXPECT_EQ(Mentioning(lines, "Stored setting"), 1) << run.errors;
    // An answer to the script's last command shows that the run went on past the bad value.
    EXPECT_TRUE(run.First("state").is_object()) << run.output;
}

}  // namespace
}  // namespace crossing
