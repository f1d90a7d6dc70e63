#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"

namespace crossing::platform {
namespace {

TEST(WindowCommandLine, ReadsTheWindowOptionsAndRefusesContradictions) {
    const Environment none = [](const std::string&) { return std::optional<std::string>(); };
    auto parse = [&](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "crossing");
        std::ostringstream out, err;
        return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), none, out, err);
    };
    const CommandLine window =
        parse({"--fullscreen", "--width", "1600", "--height", "900", "--screenshot", "shot.png"});
    ASSERT_FALSE(window.exitStatus);
    EXPECT_EQ(window.options.windowMode, Options::WindowMode::Fullscreen);
    EXPECT_EQ(window.options.width, 1600);
    EXPECT_EQ(window.options.height, 900);
    EXPECT_EQ(window.options.screenshot, "shot.png");
    EXPECT_EQ(parse({"--windowed"}).options.windowMode, Options::WindowMode::Windowed);
    EXPECT_EQ(parse({}).options.windowMode, Options::WindowMode::Default);

    for (const std::vector<const char*>& bad : std::vector<std::vector<const char*>>{{"--windowed", "--fullscreen"},
                                                                                     {"--width", "0"},
                                                                                     {"--height", "-5"},
                                                                                     {"--width", "wide"},
                                                                                     {"--screenshot"}})
        EXPECT_EQ(parse(bad).exitStatus, 2) << bad.front() << " " << bad.back();
}

}  // namespace
}  // namespace crossing::platform

#if defined(CROSSING_HAVE_WINDOW)

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include <glm/glm.hpp>

#include "core/scene_names.h"
#include "platform/app/frame_loop.h"
#include "platform/app/script_console.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/render/view_camera.h"
#include "platform/render/xvfb_display.h"
#include "platform/runtime/scene.h"
#include "platform/ui/screen_layout.h"
#include "support/game_scene.h"
#include "support/run_game.h"
#include "support/test_scene.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace crossing::platform {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // x from the left, y from the top, channels 0 to 1.
    glm::vec3 At(int x, int y) const {
        const auto i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // The picture's brightness spread: a blank frame has none.
    float Spread() const {
        double sum = 0.0, squares = 0.0;
        const std::size_t n = rgba.size() / 4;
        for (std::size_t i = 0; i < n; ++i) {
            const double l = (rgba[i * 4] + rgba[i * 4 + 1] + rgba[i * 4 + 2]) / (3.0 * 255.0);
            sum += l;
            squares += l * l;
        }
        return static_cast<float>(std::sqrt(std::max(squares / n - (sum / n) * (sum / n), 0.0)));
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (data == nullptr) return p;
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    stbi_image_free(data);
    return p;
}

// Share of the pixels that differ clearly between two pictures of one size.
float Changed(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1.0f;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
            30)
            ++changed;
    return static_cast<float>(changed) / static_cast<float>(a.rgba.size() / 4);
}

struct WindowRun {
    int exitCode = -1;
    std::string errors;
};

// The real program in a window on the display, 1280x720 unless said, with more arguments
// and variables.
WindowRun RunWindow(const std::string& display, const std::string& folder, const std::string& script,
                    const std::string& arguments = "", const std::string& variables = "",
                    glm::ivec2 size = {1280, 720}) {
    std::ofstream(folder + "/script.txt") << script;
    // A run that hangs ends after a minute with timeout's status 124.
    const std::string command = "DISPLAY=" + display + " LIBGL_ALWAYS_SOFTWARE=1 " + variables +
                                " timeout 60 '" CROSSING_BINARY "' --script '" + folder + "/script.txt' --prefs '" +
                                folder + "/prefs.db' --width " + std::to_string(size.x) + " --height " +
                                std::to_string(size.y) + " " + arguments + " >'" + folder + "/out.txt' 2>'" + folder +
                                "/err.txt' </dev/null";
    WindowRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(folder + "/err.txt");
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return run;
}

// The script's lines that move the game; the window's screenshot lines aside.
const char* kGameLines = "frames 30\nkey Space\nframes 90\nclick GoodButton\nwait 3\n";

// Where a world point is on the 1280x720 window after those lines, found by running them
// again here without a window: the same script gives the same camera.
glm::ivec2 WhereTheScriptLeavesThePoint(glm::vec3 world, const char* gameLines = kGameLines) {
    testing::TestScene t;
    testing::LoadGameScene(t, names::kSplashScene);
    std::ostringstream quiet;
    ScriptConsole console(t.scene, t.loop, quiet);
    std::istringstream lines(gameLines);
    console.Run(lines);
    const ViewCamera view = SceneView(t.scene, 1280.0f / 720.0f);
    const glm::vec4 clip = view.projection * view.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * 1280.0f), static_cast<int>((0.5f - ndc.y * 0.5f) * 720.0f)};
}

float Brightness(glm::vec3 c) { return (c.r + c.g + c.b) / 3.0f; }

TEST(WindowScenario, TheProgramDrawsTheSplashTheTitleAndAGameUnderXvfb) {
    testing::XvfbDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("window");
    const std::string script = "frames 30\nscreenshot " + folder + "/splash.png\nkey Space\nframes 90\nscreenshot " +
                               folder + "/title.png\nclick GoodButton\nwait 3\n";
    const WindowRun run = RunWindow(display.Name(), folder, script, "--screenshot '" + folder + "/play.png'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    const Picture splash = Load(folder + "/splash.png"), title = Load(folder + "/title.png"),
                  play = Load(folder + "/play.png");
    for (const Picture* p : {&splash, &title, &play}) {
        ASSERT_EQ(p->width, 1280) << run.errors;
        ASSERT_EQ(p->height, 720);
        EXPECT_GT(p->Spread(), 0.04f);
    }
    EXPECT_GT(Changed(splash, title), 0.3f);
    EXPECT_GT(Changed(title, play), 0.05f);

    // The splash card's own colour in a corner; the title's button colour beside its caption.
    EXPECT_NEAR(glm::distance(splash.At(20, 20), glm::vec3(0.1f, 0.12f, 0.16f)), 0.0f, 0.03f);
    EXPECT_NEAR(glm::distance(title.At(290, 290), glm::vec3(0.16f, 0.2f, 0.28f)), 0.0f, 0.1f);
    // The kill panel's red in the top left corner of the game.
    const glm::vec3 kill = play.At(25, 95);
    EXPECT_GT(kill.r, 0.3f);
    EXPECT_GT(kill.r, kill.g * 2.0f);

    // The asphalt of both lanes is dark grey and darker than the pavements beside it.
    for (float side : {-1.0f, 1.0f}) {
        // Clear of the signals, whose shadows fall on the pavement beside the crossing.
        const glm::ivec2 lane = WhereTheScriptLeavesThePoint({side * 10.0f, 0.0f, side * 2.0f});
        const glm::ivec2 pavement = WhereTheScriptLeavesThePoint({side * 10.0f, 0.0f, side * 6.5f});
        for (const glm::ivec2 at : {lane, pavement}) {
            ASSERT_GT(at.x, 200);
            ASSERT_LT(at.x, 1080);
            ASSERT_GT(at.y, 150);
            ASSERT_LT(at.y, 570);
        }
        const glm::vec3 road = play.At(lane.x, lane.y), path = play.At(pavement.x, pavement.y);
        SCOPED_TRACE("lane at " + std::to_string(lane.x) + "," + std::to_string(lane.y) + ", pavement at " +
                     std::to_string(pavement.x) + "," + std::to_string(pavement.y));
        EXPECT_LT(std::abs(road.r - road.g) + std::abs(road.g - road.b), 0.1f);
        EXPECT_GT(Brightness(road), 0.06f);
        EXPECT_LT(Brightness(road), 0.45f);
        EXPECT_GT(Brightness(path), Brightness(road) + 0.1f);
    }
    EXPECT_NE(run.errors.find("Screenshot saved to " + folder + "/title.png"), std::string::npos);
}

// The pixel box (min x, min y, max x, max y; y up) the screen's layout gives each named
// object of the game scene, found without a window.
std::map<std::string, glm::vec4> LaidOut(glm::ivec2 size, const std::vector<std::string>& names) {
    testing::TestScene t;
    testing::LoadGameScene(t, names::kStageScene);
    const ScreenLayout layout{glm::vec2(size)};
    std::map<std::string, glm::vec4> boxes;
    for (const std::string& name : names)
        if (const Object* o = t.scene.Find(name)) boxes[name] = layout.Box(*o);
    return boxes;
}

bool Overlap(glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

TEST(WindowScenario, OnEachScreenTheSwitchesPanelsAndLogSitApartInsideTheWindowAndTheLogTextOutshinesItsFrame) {
    const std::vector<std::string> parts = {"PedestrianSwitch", "VehicleSwitch", "KillGUI", "SaveGUI", "ConsoleLarge"};
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(800, 600), glm::ivec2(720, 1280)}) {
        // A display of its own for each run: the display ends with its last program.
        testing::XvfbDisplay display;
        if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
        const std::string what = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(what);
        const std::string folder = testing::TempFolder("screen" + what);
        // Two minutes of play fill the log; the large log then shows.
        const WindowRun run = RunWindow(display.Name(), folder,
                                        "frames 30\nkey Space\nframes 90\nclick GoodButton\nwait 100\n"
                                        "click ConsoleButton\nframes 2\n",
                                        "--screenshot '" + folder + "/shot.png'", "", size);
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const Picture shot = Load(folder + "/shot.png");
        ASSERT_EQ(shot.width, size.x);
        ASSERT_EQ(shot.height, size.y);
        // A layout point (y up) as the picture's pixel.
        auto at = [&](float x, float y) { return shot.At(static_cast<int>(x), size.y - 1 - static_cast<int>(y)); };

        const auto boxes = LaidOut(size, parts);
        ASSERT_EQ(boxes.size(), parts.size());
        for (const auto& [name, box] : boxes) {
            EXPECT_GE(box.x, 0.0f) << name;
            EXPECT_GE(box.y, 0.0f) << name;
            EXPECT_LE(box.z, size.x) << name;
            EXPECT_LE(box.w, size.y) << name;
            for (const auto& [other, otherBox] : boxes)
                if (name < other) {
                    EXPECT_FALSE(Overlap(box, otherBox)) << name << " and " << other;
                }
        }
        // Inside each corner piece, clear of its rounded corner and its caption, its signal's
        // light shows: green or red, never the scene behind.
        for (const char* control : {"PedestrianSwitch", "VehicleSwitch"}) {
            const glm::vec4 b = boxes.at(control);
            const glm::vec3 c = at(b.x + 12, b.y + 12);
            EXPECT_TRUE(c.g > c.r + 0.15f || c.r > c.g + 0.15f) << control;
        }
        const glm::vec3 kill = at(boxes.at("KillGUI").x + 12, boxes.at("KillGUI").w - 12);
        EXPECT_GT(kill.r, kill.g * 2.0f);
        const glm::vec3 save = at(boxes.at("SaveGUI").z - 12, boxes.at("SaveGUI").w - 12);
        EXPECT_GT(save.b, save.r * 2.0f);

        // The large log's frame is near black at its top right, where no line reaches; its
        // text is far brighter.
        const glm::vec4 log = boxes.at("ConsoleLarge");
        const glm::vec3 frame = at(log.z - 12, log.w - 12);
        EXPECT_LT(Brightness(frame), 0.1f);
        float brightest = 0.0f;
        for (float y = log.y + 10; y < log.w - 10; y += 2)
            for (float x = log.x + 10; x < (log.x + log.z) * 0.5f; x += 2) {
                const glm::vec3 c = at(x, y);
                brightest = std::max(brightest, std::max(c.r, std::max(c.g, c.b)));
            }
        EXPECT_GT(brightest, 0.8f) << "the log's lines show in full colour over their frame";
    }
}

TEST(WindowScenario, AScriptWithoutAScreenshotQuitsTheWindowAtItsEnd) {
    testing::XvfbDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("scriptend");
    const WindowRun run = RunWindow(display.Name(), folder, "frames 5\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream in(folder + "/out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find("\"state\""), std::string::npos) << out;
}

// A game played in the window and its replay watched in another show the same junction
// at the game's last frame: the same cars and bodies in the same places (walkers' strides
// are the painter's own and the keys' captions show only after a key, so a little differs).
TEST(WindowScenario, AReplayWatchedShowsTheJunctionOfTheGameItRecorded) {
    testing::XvfbDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("replaywatch");
    const WindowRun game = RunWindow(display.Name(), folder,
                                     "key Space\nframes 60\nclick EvilButton\nframes 1\nhold VehicleSwitch\nwait 8\n"
                                     "release VehicleSwitch\nwait 10\nclick ConfigButton\nclick AbortButton\n"
                                     "click AbortConfirmButton\nframes 1\nscreenshot " +
                                         folder +
                                         "/game.png\n"
                                         "replay save " +
                                         folder + "/game.replay\n");
    ASSERT_EQ(game.exitCode, 0) << game.errors;
    // The first display ends with its last window.
    testing::XvfbDisplay again;
    const std::string command = "DISPLAY=" + again.Name() +
                                " LIBGL_ALWAYS_SOFTWARE=1 timeout 60 '" CROSSING_BINARY "' --replay '" + folder +
                                "/game.replay' --width 1280 --height 720 --screenshot '" + folder + "/replay.png' 2>'" +
                                folder + "/watch-err.txt' </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const Picture played = Load(folder + "/game.png");
    const Picture watched = Load(folder + "/replay.png");
    ASSERT_FALSE(played.rgba.empty());
    EXPECT_GT(played.Spread(), 0.05f);
    EXPECT_LT(Changed(played, watched), 0.01f);
}

// The switches wear their signal's colour, the held one its inverted state; the lamps
// of the pedestrians' heads glow green where the heads stand in the view.
TEST(WindowScenario, TheSwitchesShowTheirSignalAndTheLampsGlowAtTheDefaultView) {
    testing::XvfbDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("signals");
    const char* lines = "frames 30\nkey Space\nframes 90\nclick EvilButton\nwait 3\n";
    const std::string script = std::string(lines) + "screenshot " + folder +
                               "/free.png\nframes 2\nhold VehicleSwitch\n" + "frames 10\nscreenshot " + folder +
                               "/held.png\nframes 2\n";
    const WindowRun run = RunWindow(display.Name(), folder, script, "--screenshot '" + folder + "/end.png'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const Picture free = Load(folder + "/free.png"), held = Load(folder + "/held.png");
    ASSERT_EQ(free.width, 1280) << run.errors;
    ASSERT_EQ(held.width, 1280);

    // Inside each switch, clear of its caption: the cycle's first step lets pedestrians go
    // and stops the traffic, until the traffic's switch is held.
    const auto boxes = LaidOut({1280, 720}, {"PedestrianSwitch", "VehicleSwitch"});
    ASSERT_EQ(boxes.size(), 2u);
    // A layout point (y up) as the picture's pixel.
    auto pixel = [](glm::vec4 box) { return glm::ivec2(box.x + 12, 720 - 1 - static_cast<int>(box.y + 12)); };
    const glm::ivec2 pedestrianSwitch = pixel(boxes.at("PedestrianSwitch")),
                     vehicleSwitch = pixel(boxes.at("VehicleSwitch"));
    auto green = [](glm::vec3 c) { return c.g > c.r + 0.15f && c.g > c.b; };
    auto red = [](glm::vec3 c) { return c.r > c.g + 0.15f && c.r > c.b + 0.15f; };
    EXPECT_TRUE(green(free.At(pedestrianSwitch.x, pedestrianSwitch.y)));
    EXPECT_TRUE(red(free.At(vehicleSwitch.x, vehicleSwitch.y)));
    EXPECT_TRUE(green(held.At(pedestrianSwitch.x, pedestrianSwitch.y)));
    EXPECT_TRUE(green(held.At(vehicleSwitch.x, vehicleSwitch.y)));
    EXPECT_GT(Brightness(held.At(vehicleSwitch.x, vehicleSwitch.y)),
              Brightness(free.At(pedestrianSwitch.x, pedestrianSwitch.y)) + 0.08f)
        << "a held switch is brighter than a free one";

    // A glowing green lamp near each pedestrian head: bright, and far greener than the scene.
    for (const glm::vec3 head : {glm::vec3(5.4f, 2.4f, -4.8f), glm::vec3(-5.4f, 2.4f, 4.8f)}) {
        const glm::ivec2 at = WhereTheScriptLeavesThePoint(head, lines);
        SCOPED_TRACE("head at " + std::to_string(at.x) + "," + std::to_string(at.y));
        ASSERT_GT(at.x, 40);
        ASSERT_LT(at.x, 1240);
        ASSERT_GT(at.y, 40);
        ASSERT_LT(at.y, 680);
        int glowing = 0;
        for (int y = at.y - 40; y <= at.y + 40; ++y)
            for (int x = at.x - 30; x <= at.x + 30; ++x) {
                const glm::vec3 c = free.At(x, y);
                if (c.g > 0.7f && c.g > c.r + 0.3f && c.g > c.b + 0.1f) ++glowing;
            }
        EXPECT_GT(glowing, 12);
    }
}

TEST(WindowScenario, WithoutADisplayTheProgramSaysSoOnOneLineAndExitsTwo) {
    const std::string folder = testing::TempFolder("nodisplay");
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" CROSSING_BINARY "' --prefs '" +
                                folder + "/prefs.db' >/dev/null 2>'" + folder + "/err.txt' </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(folder + "/err.txt");
    const std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(errors.find("no display"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST(WindowScenario, WithoutOpenGl33TheProgramSaysSoOnOneLineAndExitsTwo) {
    testing::XvfbDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("oldgl");
    // Mesa can be told to offer no more than OpenGL 3.0.
    const WindowRun run = RunWindow(display.Name(), folder, "frames 1\n", "", "MESA_GL_VERSION_OVERRIDE=3.0");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("OpenGL 3.3 is not available"), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
}

TEST(WindowScenario, AScriptErrorInTheWindowIsReportedAndTheRunGoesOn) {
    testing::XvfbDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("windowerror");
    const WindowRun run = RunWindow(display.Name(), folder,
                                    "screenshot\nclick NoSuchButton\nframes 2\nscreenshot " + folder + "/late.png\n",
                                    "--screenshot '" + folder + "/end.png'");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    std::ifstream in(folder + "/out.txt");
    const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find("\"usage: screenshot FILE\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"line\":2"), std::string::npos) << out;
    EXPECT_EQ(Load(folder + "/late.png").width, 1280);
    EXPECT_EQ(Load(folder + "/end.png").width, 1280);
}

// What a run printed for `prefs`: the stored keys.
nlohmann::json StoredKeys(const std::string& folder) {
    std::ifstream in(folder + "/out.txt");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_object() && !answer.contains("state")) return answer;
    }
    return nullptr;
}

// The window tests draw with llvmpipe: a first run there starts below the default quality
// and stores that level alone; the next run keeps it, and a level stored before is kept.
TEST(WindowScenario, AFirstRunOnASoftwareRendererStoresALowerQualityAndAStoredOneIsKept) {
    if (testing::XvfbDisplay().Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    // Each run has a display of its own: Xvfb ends when its last client leaves.
    const auto run = [](const std::string& folder, const std::string& script) {
        testing::XvfbDisplay display;
        return RunWindow(display.Name(), folder, script);
    };
    const std::string script = "key Space\nframes 30\nprefs\nstate\n";
    const std::string folder = testing::TempFolder("firstquality");
    WindowRun first = run(folder, script);
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const nlohmann::json chosen = StoredKeys(folder);
    ASSERT_TRUE(chosen.is_object()) << first.errors;
    EXPECT_EQ(chosen.size(), 1u) << chosen.dump();
    ASSERT_TRUE(chosen.contains("graphics")) << chosen.dump();
    EXPECT_LT(chosen["graphics"].get<int>(), 3);
    EXPECT_NE(first.errors.find("chosen for this machine"), std::string::npos) << first.errors;

    const WindowRun second = run(folder, script);
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(StoredKeys(folder), chosen);
    EXPECT_EQ(second.errors.find("chosen for this machine"), std::string::npos) << second.errors;

    const std::string kept = testing::TempFolder("keptquality");
    {
        DevLog log(false);
        SqlitePreferenceStore store(kept + "/prefs.db", log);
        store.SetInt("graphics", 4);
        store.Flush();
    }
    const WindowRun third = run(kept, script);
    ASSERT_EQ(third.exitCode, 0) << third.errors;
    EXPECT_EQ(StoredKeys(kept), nlohmann::json({{"graphics", 4}}));
    std::ifstream out(kept + "/out.txt");
    const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("\"graphicsQuality\":4"), std::string::npos) << said;
}

// Heard through OpenAL Soft's wave writer, a window run keeps its clips in the user's cache
// folder; a later run mends a damaged one and says so on the developer log.
TEST(WindowScenario, AHeardWindowKeepsItsClipsInTheUsersCacheAndMendsADamagedOne) {
    if (testing::XvfbDisplay().Name().empty()) GTEST_SKIP() << testing::kNoXvfb;
    const std::string folder = testing::TempFolder("clipcache");
    std::ofstream(folder + "/alsoft.conf") << "drivers=wave\n[wave]\nfile=" << folder << "/mix.wav\n";
    const std::string variables = "ALSOFT_CONF='" + folder + "/alsoft.conf' XDG_CACHE_HOME='" + folder + "/cache'";
    const auto run = [&] {
        testing::XvfbDisplay display;
        return RunWindow(display.Name(), folder, "frames 2\n", "", variables);
    };
    const std::filesystem::path sound = folder + "/cache/crossing/sound";
    WindowRun first = run();
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(sound)) kept.push_back(entry.path());
    // Four tracks, the ambience and seven effects; nothing half-written beside them.
    ASSERT_EQ(kept.size(), 12u);
    for (const auto& file : kept) EXPECT_EQ(file.extension(), ".pcm") << file;

    const std::filesystem::path horn = *std::find_if(
        kept.begin(), kept.end(), [](const auto& file) { return file.filename().string().rfind("horn-", 0) == 0; });
    const auto size = std::filesystem::file_size(horn);
    std::filesystem::resize_file(horn, size / 2);
    const WindowRun second = run();
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(second.errors.find("The sound cache file " + horn.string() + " is damaged"), std::string::npos)
        << second.errors;
    EXPECT_EQ(std::filesystem::file_size(horn), size);
}

}  // namespace
}  // namespace crossing::platform

#else

TEST(WindowScenario, TheProgramDrawsTheSplashTheTitleAndAGameUnderXvfb) {
    GTEST_SKIP() << "built without the game window: install libsdl2-dev, libimgui-dev and libstb-dev, then reconfigure";
}

#endif
