/*
 * Drives the game by text commands and checks the JSON lines, errors and exit statuses that come
 * back. The fixture builds a small scene of controls, cars and a Probe, runs scripts through a
 * ScriptConsole and collects one JSON value per printed line, while the control handlers write to
 * a journal. Further tests cover reading options from arguments and environment, choosing the
 * preference store, and RunHeadless, which puts these together for a tiny game of two scenes.
 * Commands that succeed with nothing to report print nothing; one failed command turns the run's
 * status into 1.
 */
#include "platform/app/script_console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/app/game_hooks.h"
#include "platform/app/headless_runner.h"
#include "platform/app/user_data.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"
#include "support/test_scene.h"

namespace crossing::platform {
namespace {

using Json = nlohmann::json;
using Journal = std::vector<std::string>;

// Operations that record what they were given.
class Probe : public Behaviour {
public:
    // Starts as a text that no test sends, so an Echo that did not run cannot pass for one that
    // did.
    Argument last = std::string("untouched");
    int counted = 0;

    // The table is built once and shared by the Probe instances, which is why its entries take the
    // target as an argument and hold no pointer to one.
    const OperationTable& Operations() const override {
        static const OperationTable table{
            {"Echo", Operation::Kind::Operation,
             [](Behaviour& self, const Argument& argument) {
                 // Echo takes the argument in whatever form the console parsed it. The cast holds
                 // because this table is handed out by Probe alone. The entries made with Op go
                 // through a conversion first, so Count refuses a text before its method is
                 // called.
                 static_cast<Probe&>(self).last = argument;
                 return std::string();
             }},
            Op("Count", &Probe::Count),
            Op("Quit", &Probe::Quit),
            Op("Store", &Probe::Store),
        };
        return table;
    }
    void Count(int n) { counted += n; }
    void Quit() { GetScene().Quit(); }
    // Writes to the preference store that the scene shares, which lets the headless tests look for
    // the value in the database file after the run.
    void Store(int value) { GetScene().Shared<PreferenceStore>().SetInt("stored", value); }
};

// Asks to quit in its fifth Update.
class Quitter : public Behaviour {
public:
    int updates = 0;
    void Update(float) override {
        // Quits from inside an Update, which tells a loop that stops after the current frame from
        // one that finishes its count.
        if (++updates == 5) GetScene().Quit();
    }
};

// Something with a field for `objects` to show.
class Speedy : public Behaviour {
public:
    float maxspeed = 12.5f;
};

// Fills a scene with one control for each situation the commands must handle. The handlers keep a
// reference to the journal, so it has to exist whenever a control is worked.
void BuildMini(Scene& s, Journal& journal) {
    Object& ok = s.CreateObject("OkButton");
    // Centred on (100, 100) and 80 by 40 in size, so it covers x from 60 to 140 and y from 80 to
    // 120. The box, sizes and pointer tests rely on these numbers.
    ok.AddComponent<UiRect>(glm::vec2(100.0f, 100.0f), glm::vec2(80.0f, 40.0f));
    auto& button = ok.AddComponent<Button>();
    button.onPress.push_back([&journal] { journal.push_back("press"); });
    button.onRelease.push_back([&journal] { journal.push_back("release"); });
    button.onClick.push_back([&journal] { journal.push_back("click"); });

    Object& hidden = s.CreateObject("HiddenButton");
    hidden.AddComponent<Button>().onClick.push_back([&journal] { journal.push_back("hidden click"); });
    // Hidden here and not interactable below are two different reasons to refuse input, and both
    // get the same message.
    hidden.SetActive(false);
    s.CreateObject("LockedButton").AddComponent<Button>().interactable = false;

    s.CreateObject("Volume").AddComponent<Slider>(0.0f, 1.0f).onChange.push_back([&journal](float v) {
        journal.push_back("volume " + std::to_string(v));
    });
    // The third argument makes this slider keep to whole numbers, so setting 2.6 reports 3.
    s.CreateObject("Steps").AddComponent<Slider>(0.0f, 10.0f, true).onChange.push_back([&journal](float v) {
        journal.push_back("steps " + std::to_string(v));
    });
    s.CreateObject("Sound").AddComponent<Toggle>().onChange.push_back(
        [&journal](bool on) { journal.push_back(on ? "sound on" : "sound off"); });

    s.CreateObject("Receiver").AddComponent<Probe>();
    s.CreateObject("Label").AddComponent<Text>("hello");

    Object& carA = s.CreateObject("CarA");
    carA.tag = "Car";
    carA.transform.localPosition = {1.0f, 2.0f, 3.0f};
    carA.AddComponent<Speedy>();
    Object& road = s.CreateObject("Road");
    road.transform.localPosition = {10.0f, 0.0f, 0.0f};
    // As a child of Road at x = 10, the car's local 0.5 becomes 10.5 in the world, which shows
    // whether a command prints local or world positions.
    Object& carB = s.CreateObject("CarB", &road);
    carB.tag = "Car";
    carB.transform.localPosition = {0.5f, 0.0f, -4.0f};
    // Hidden, yet still expected in the lists and counts by tag.
    carB.SetActive(false);
}

class ScriptConsoleTest : public ::testing::Test {
protected:
    ScriptConsoleTest() {
        t.scene.RegisterScene("Mini", [this](Scene& s) { BuildMini(s, journal); });
        // LoadScene leaves a request and ProcessSceneLoad carries it out at once. No frame runs
        // here, so the frame count is still zero when a test begins.
        t.scene.LoadScene("Mini");
        t.scene.ProcessSceneLoad();
    }

    // Runs a script and answers the JSON lines it printed since the last call.
    std::vector<Json> Run(const std::string& script) {
        std::istringstream in(script);
        // The status is kept in the fixture because the lines are what is returned; a test that
        // cares reads it after the call.
        status = console.Run(in);
        std::vector<Json> lines;
        std::istringstream printed(out.str());
        // Parsing throws on anything that is not JSON, so a stray print by a command fails the
        // test.
        for (std::string line; std::getline(printed, line);) lines.push_back(Json::parse(line));
        // Emptied so that the next call returns its own lines and no earlier ones.
        out.str("");
        return lines;
    }
    // The name must exist in the scene, since the result of Find is dereferenced unchecked.
    Object& Named(const char* name) { return *t.scene.Find(name); }
    Probe& Receiver() { return *Named("Receiver").GetComponent<Probe>(); }

    testing::TestScene t;
    Journal journal;
    std::ostringstream out;
    // Built from the three members above it, and members are initialised in order of declaration,
    // so it has to stay below them.
    ScriptConsole console{t.scene, t.loop, out};
    // Differs from the 0 and 1 that the tests expect, so a run that did not happen is noticed.
    int status = -1;
};

TEST_F(ScriptConsoleTest, FramesWaitAndDtRunFramesOfTheCurrentFrameTime) {
    struct Case {
        const char* script;
        long frames;
        double seconds;
    };
    // The default frame is 1/60 s, so waiting 0.1 s takes 6 frames. After dt 0.05 the same command
    // needs 4 frames for 0.2 s, and dt 0.25 with two frames passes 0.5 s of unscaled time.
    const std::vector<Case> cases{
        {"frames 3", 3, 3.0 / 60.0}, {"frames 0", 0, 0.0},          {"wait 0.1", 6, 0.1},
        {"wait 0", 0, 0.0},          {"dt 0.05\nwait 0.2", 4, 0.2}, {"dt 0.25\nframes 2", 2, 0.5},
    };
    for (const auto& c : cases) {
        // A dt command stays in force and the frame count keeps growing, so each case gets its own
        // scene and console.
        testing::TestScene fresh;
        std::ostringstream printed;
        ScriptConsole own(fresh.scene, fresh.loop, printed);
        std::istringstream in(c.script);
        EXPECT_EQ(own.Run(in), 0) << c.script;
        EXPECT_EQ(fresh.scene.time.frameCount, c.frames) << c.script;
        EXPECT_NEAR(fresh.scene.time.unscaledTime, c.seconds, 1e-6) << c.script;
        EXPECT_EQ(printed.str(), "") << c.script;
    }
}

TEST_F(ScriptConsoleTest, EveryFailedCommandPrintsItsErrorAndLineAndTheRunGoesOn) {
    struct Case {
        const char* line;
        const char* error;  // a part of the message
    };
    const std::vector<Case> cases{
        {"bogus 1", "unknown command \"bogus\""},
        {"spawn Car 0 0 0", "no template named \"Car\""},
        {"frames x", "\"x\" is not a whole number (usage: frames N)"},
        {"frames", "usage: frames N"},
        {"frames 1 2", "usage: frames N"},
        {"frames -2", "0 or more frames"},
        {"dt 0", "above 0"},
        {"dt nan", "\"nan\" is not a number"},
        {"wait soon", "\"soon\" is not a number (usage: wait S)"},
        {"click Nobody", "no object named \"Nobody\""},
        {"click Label", "Label has no button or toggle to click"},
        {"click HiddenButton", "HiddenButton does not accept input (hidden or not interactable)"},
        {"hold LockedButton", "LockedButton does not accept input (hidden or not interactable)"},
        {"hold Volume", "Volume has no button to hold"},
        {"release OkButton", "OkButton is not held"},
        {"set Volume loud", "\"loud\" is not a number"},
        {"set Sound maybe", "on or off"},
        {"set OkButton 1", "OkButton has no slider or toggle to set"},
        {"set Volume", "usage: set NAME VALUE"},
        {"send Receiver Nope", "Receiver has no operation Nope"},
        {"send Receiver Count many", "Count expects an integer, not a text"},
        {"send Receiver Count", "Count expects an integer, not no argument"},
        {"send Nobody Count 1", "no object named \"Nobody\""},
        {"send Receiver", "usage: send NAME OPERATION [ARG]"},
        {"text Receiver", "Receiver has no text display"},
        {"pointer down 1", "usage: pointer"},
        {"pointer press 1 2", "usage: pointer"},
        {"pointer move 1 y", "\"y\" is not a number"},
        {"touch one down 1 2", "\"one\" is not a whole number"},
        {"touch 1 down 2", "usage: touch"},
        {"wheel up", "\"up\" is not a number"},
        {"key", "usage: key NAME"},
        {"prefs extra", "usage: prefs"},
        {"count", "usage: count TAG"},
    };
    std::string script = "# errors, one a line\n\n";
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    // A good command at the end proves that the script went on after the errors.
    script += "count Car\n";

    const auto lines = Run(script);

    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(lines[i]["line"], static_cast<int>(i) + 3);
        EXPECT_NE(lines[i]["error"].get<std::string>().find(cases[i].error), std::string::npos) << lines[i];
        // An error object holds the message and the line number and nothing else.
        EXPECT_EQ(lines[i].size(), 2u);
    }
    EXPECT_EQ(lines.back(), Json::parse(R"({"tag":"Car","count":2})"));
    // None of the refused commands may have reached a handler, not even those that name a real
    // control.
    EXPECT_EQ(journal, Journal{});
}

TEST_F(ScriptConsoleTest, AddedCommandsRunAsTheOwnOnesDoAndJoinTheListOfCommands) {
    std::vector<std::string> seen;
    console.AddCommand({"echo", "echo WORD", [&seen](const ConsoleLine& line) -> std::string {
                            // The count includes the command's own name, so a single word after it
                            // makes 2. The returned text decides the outcome: kUsage prints the
                            // usage given above, another text is printed as the error, and an
                            // empty one means success.
                            if (line.Count() != 2) return ScriptConsole::kUsage;
                            if (line.Arg(1) == "bad") return "bad is refused";
                            seen.emplace_back(line.Arg(1));
                            return "";
                        }});
    console.AddCommand({"note", "note TEXT",
                        [&seen](const ConsoleLine& line) {
                            // The last argument of this command keeps the rest of the line whole,
                            // so in "note a # kept" the # is no comment and the count is 4. For
                            // echo, without it, the comment is cut off before the words are
                            // counted.
                            seen.push_back(std::to_string(line.Count()) + " words");
                            return std::string();
                        },
                        true});
    // A command of a name already there replaces it.
    console.AddCommand({"prefs", "prefs", [&seen](const ConsoleLine&) {
                            seen.push_back("own prefs");
                            return std::string();
                        }});

    const auto lines = Run("echo hi # comment\necho\necho bad\nnote a # kept\nprefs\nbogus\n");

    EXPECT_EQ(seen, (std::vector<std::string>{"hi", "4 words", "own prefs"}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Json::parse(R"({"error":"usage: echo WORD","line":2})"));
    EXPECT_EQ(lines[1], Json::parse(R"({"error":"bad is refused","line":3})"));
    EXPECT_EQ(lines[2]["error"],
              "unknown command \"bogus\"; the commands are box click count drawn dt echo frames hold key note objects "
              "pointer prefs release send set sizes spawn text touch wait wheel");
    EXPECT_EQ(status, 1);
}

TEST_F(ScriptConsoleTest, SendTakesAnIntegerANumberOrTheVerbatimRestOfTheLine) {
    struct Case {
        const char* line;
        Argument expected;
    };
    // The whole text has to read as a number, so "12abc" stays text, and so does "nan". Whole
    // numbers too large for a 32-bit int become floats, as 99999999999 does. One space after the
    // operation is the separator and what follows is kept as written: a second space belongs to
    // the argument, and so do trailing spaces and a #. The carriage return of a Windows line end
    // is removed.
    const std::vector<Case> cases{
        {"send Receiver Echo 42", 42},
        {"send Receiver Echo -3", -3},
        {"send Receiver Echo +7", 7},
        {"send Receiver Echo 2.5", 2.5f},
        {"send Receiver Echo 1e3", 1000.0f},
        {"send Receiver Echo 99999999999", 99999999999.0f},
        {"send Receiver Echo 12abc", std::string("12abc")},
        {"send Receiver Echo nan", std::string("nan")},
        {"send Receiver Echo 您已经退出游戏 ", std::string("您已经退出游戏 ")},
        {"send Receiver Echo hello world  ", std::string("hello world  ")},
        {"send Receiver Echo  x", std::string(" x")},
        {"send Receiver Echo <color=#ff0000>hit</color> # kept", std::string("<color=#ff0000>hit</color> # kept")},
        {"send Receiver Echo crlf\r", std::string("crlf")},
        {"send   Receiver   Echo 5", 5},
        {"send Receiver Echo", std::monostate{}},
        {"send Receiver Echo ", std::monostate{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Reset for each case, or the value left by the case before could hide a command that did
        // nothing.
        Receiver().last = std::string("untouched");
        EXPECT_TRUE(console.RunLine(c.line, 1));
        // The kind is compared along with the value, so the int 42 would not equal a float 42.
        EXPECT_EQ(Receiver().last, c.expected) << DescribeArgument(Receiver().last);
    }
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptConsoleTest, ClickHoldAndReleaseWorkAButtonAsAPersonWould) {
    // No frame runs during a click, so the handlers are called by the command itself, in the order
    // a real press would give.
    Run("click OkButton\n");
    EXPECT_EQ(journal, (Journal{"press", "release", "click"}));

    journal.clear();
    Run("hold OkButton\n");
    EXPECT_EQ(journal, Journal{"press"});
    EXPECT_TRUE(Named("OkButton").GetComponent<Button>()->Held());
    // The second hold is refused and must not press again; the journal checked below still has a
    // single press.
    EXPECT_EQ(Run("hold OkButton\n").at(0)["error"], "OkButton is already held");
    Run("release OkButton\n");
    EXPECT_EQ(journal, (Journal{"press", "release", "click"}));

    // Hidden while held: the finger still lets go, but it is no click.
    journal.clear();
    Run("hold OkButton\n");
    // Hiding the button does not end the hold, so a release is still owed. The release command
    // therefore accepts a hidden button, where click and hold refuse one.
    Named("OkButton").SetActive(false);
    EXPECT_TRUE(Run("release OkButton\n").empty());
    EXPECT_EQ(journal, (Journal{"press", "release"}));
    EXPECT_FALSE(Named("OkButton").GetComponent<Button>()->Held());
}

TEST_F(ScriptConsoleTest, ToggleAndSliderChangesRunTheirHandlersAsAPersonsWould) {
    // Five commands but four entries: the second "set Sound on" changes nothing, so the handler is
    // not run.
    Run("click Sound\nclick Sound\nset Sound on\nset Sound on\nset Sound off\n");
    EXPECT_EQ(journal, (Journal{"sound on", "sound off", "sound on", "sound off"}));

    journal.clear();
    // Volume ranges from 0 to 1, so 5 is brought down to 1 and not refused. Steps rounds 2.6 to 3.
    Run("set Volume 0.25\nset Volume 5\nset Steps 2.6\n");
    EXPECT_EQ(journal, (Journal{"volume 0.250000", "volume 1.000000", "steps 3.000000"}));
    EXPECT_EQ(status, 0);

    journal.clear();
    // The slider is made not interactable and the toggle is hidden, which checks both grounds for
    // refusal on the set command.
    Named("Volume").GetComponent<Slider>()->interactable = false;
    Named("Sound").SetActive(false);
    const auto refused = Run("set Volume 0.5\nset Sound on\nclick Sound\n");
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0]["error"], "Volume does not accept input (hidden or not interactable)");
    EXPECT_EQ(refused[1]["error"], "Sound does not accept input (hidden or not interactable)");
    EXPECT_EQ(refused[2]["error"], "Sound does not accept input (hidden or not interactable)");
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(status, 1);
}

TEST_F(ScriptConsoleTest, TextObjectsDrawnAndCountDescribeTheScene) {
    EXPECT_EQ(Run("text Label\n").at(0), Json::parse(R"({"name":"Label","text":"hello","visible":true})"));
    // A disabled text still answers the command; what changes is that it is reported as not
    // visible.
    Named("Label").GetComponent<Text>()->enabled = false;
    EXPECT_EQ(Run("text Label\n").at(0)["visible"], false);

    // The callback runs for objects that have a Speedy, so CarA gains a maxspeed field below and
    // CarB, which has none, does not.
    console.AddFields<Speedy>([](const Speedy& car, ScriptConsole::Json& entry) { entry["maxspeed"] = car.maxspeed; });
    const auto lines = Run("objects Car\nobjects Nothing\ncount Car\ncount Nothing\ndrawn Car\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Json::parse(R"([
        {"name":"CarA","position":[1,2,3],"active":true,"maxspeed":12.5},
        {"name":"CarB","position":[10.5,0,-4],"active":false}])"));
    // An unknown tag is no error: it gives an empty list, or a count of zero.
    EXPECT_EQ(lines[1], Json::array());
    EXPECT_EQ(lines[2], Json::parse(R"({"tag":"Car","count":2})"));
    EXPECT_EQ(lines[3], Json::parse(R"({"tag":"Nothing","count":0})"));
    // Without a body, drawn where it stands.
    EXPECT_EQ(lines[4], Json::parse(R"([{"name":"CarA","drawn":[1,2,3]},{"name":"CarB","drawn":[10.5,0,-4]}])"));
}

TEST_F(ScriptConsoleTest, BoxGivesAControlsPlaceInPointerPixelsOnTheScreenAsItIsNow) {
    // At the reference size the layout's own rectangle; on a screen twice as large, twice it.
    EXPECT_EQ(
        Run("box OkButton\n").at(0),
        Json::parse(
            R"({"name":"OkButton","box":[60,80,140,120],"touch":[60,76,140,124],"scale":1,"pixelRatio":1,"screen":[1280,720],"shown":true})"));
    Input& input = t.scene.Shared<Input>();
    // 2560 by 1440 is twice the 1280 by 720 reported above, so the left edge at 60 moves to 120
    // and the rest doubles likewise. The touch box above is taller than the button, from 76 to 124
    // instead of 80 to 120, which makes it 48 tall; the width of 80 is left alone.
    input.screenWidth = 2560;
    input.screenHeight = 1440;
    EXPECT_EQ(Run("box OkButton\n").at(0)["box"], Json::parse("[120,160,280,240]"));
    // The label has no UiRect, so there is no rectangle to report, which is a different error from
    // an object that does not exist.
    const auto errors = Run("box Label\nbox Nobody\n");
    EXPECT_EQ(errors.at(0)["error"], "Label has no place on the screen");
    EXPECT_EQ(errors.at(1)["error"], "no object named \"Nobody\"");
}

// At three pixels to the CSS pixel the 80x40 button's touch box is 48 CSS pixels tall; a
// second control beside it shares part of its box; a 10-pixel caption floors at 12 CSS pixels.
TEST_F(ScriptConsoleTest, SizesGiveEachControlsTouchBoxAndTheSmallestTextInCssPixels) {
    // The screen is three times the 1280 by 720 layout and has three pixels to the CSS pixel. The
    // two cancel out, so one layout unit is one CSS pixel here.
    Input& input = t.scene.Shared<Input>();
    input.screenWidth = 3840;
    input.screenHeight = 2160;
    input.pixelRatio = 3.0f;
    Object& near = t.scene.CreateObject("NearButton");
    // This button covers y from 130 to 150 and does not meet OkButton, which ends at 120. Grown to
    // 48 tall, the touch boxes reach from 116 to 164 and from 76 to 124, so they share 8 units.
    near.AddComponent<UiRect>(glm::vec2(100.0f, 140.0f), glm::vec2(80.0f, 20.0f));
    near.AddComponent<Button>();
    Object& caption = t.scene.CreateObject("Caption");
    caption.AddComponent<UiRect>(glm::vec2(600.0f, 600.0f), glm::vec2(200.0f, 40.0f));
    caption.AddComponent<Text>("tiny", 10.0f);
    const Json j = Run("sizes\n").at(0);
    // The scene's other buttons, sliders and toggle have no UiRect and are left out, which leaves
    // these two.
    ASSERT_EQ(j["controls"].size(), 2u) << j.dump();
    EXPECT_EQ(j["controls"][0], Json::parse(R"({"name":"OkButton","touch":[80,48],"sharedWith":["NearButton"]})"));
    EXPECT_EQ(j["controls"][1], Json::parse(R"({"name":"NearButton","touch":[80,48],"sharedWith":["OkButton"]})"));
    EXPECT_EQ(j["smallestText"], Json::parse(R"({"name":"Caption","css":12})"));
    EXPECT_EQ(j["pixelRatio"], 3);
}

TEST_F(ScriptConsoleTest, PrefsPrintsEveryStoredKeyWithItsValue) {
    // An empty store prints an empty object and not an error.
    EXPECT_EQ(Run("prefs\n").at(0), Json::object());
    t.prefs.SetInt("good", 3);
    // The stored float must print as 0.3. Widened to a double as it is, it would read
    // 0.30000001192092896 and the comparison below would fail.
    t.prefs.SetFloat("volumeBGM", 0.3f);
    EXPECT_EQ(Run("prefs\n").at(0), Json::parse(R"({"good":3,"volumeBGM":0.3})"));
}

TEST_F(ScriptConsoleTest, PointerTouchWheelAndKeyReachTheNextFrame) {
    const Input& input = t.scene.Shared<Input>();
    // The button takes presses once it has been shown a while.
    Run("frames 20\npointer down 100 100\n");
    // The pointer command queues an event, and Input does not change until a frame takes it in.
    EXPECT_FALSE(input.GetMouseButton());
    Run("frames 1\n");
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_EQ(input.MousePosition(), glm::vec2(100.0f, 100.0f));
    EXPECT_EQ(journal, Journal{"press"});
    // Up without coordinates lifts the pointer where it is: over the button, so it clicks.
    Run("pointer up\nframes 1\n");
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.MousePosition(), glm::vec2(100.0f, 100.0f));
    // The journal has grown since the press, so the release and the click follow it in the same
    // list.
    EXPECT_EQ(journal, (Journal{"press", "release", "click"}));

    Run("touch 3 down 5 6\nframes 1\n");
    ASSERT_EQ(input.TouchCount(), 1);
    // Touches are read by index, which is 0 here, while the id given in the script is kept in
    // fingerId.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Began);
    Run("touch 3 move 7 8\nframes 1\n");
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(7.0f, 8.0f));
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Moved);
    Run("touch 3 up\nframes 1\n");
    // A lifted touch can still be read in the frame in which it ended.
    EXPECT_EQ(input.GetTouch(0).phase, Touch::Phase::Ended);

    Run("wheel -1.5\nkey Escape\nframes 1\n");
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollAxis), -1.5f);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    Run("frames 1\n");
    // Wheel movement counts for a single frame, and the key command is a tap: a frame later
    // neither is left.
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollAxis), 0.0f);
    EXPECT_FALSE(input.GetKey("Escape"));
    EXPECT_EQ(status, 0);
}

TEST_F(ScriptConsoleTest, AQuitStopsTheScript) {
    // The two lines after the quit print nothing, not even an error for the unknown command, and
    // the status remains 0.
    EXPECT_TRUE(Run("send Receiver Quit\ncount Car\nbogus\n").empty());
    EXPECT_EQ(status, 0);
}

TEST(ScriptConsoleQuit, AQuitDuringFramesRunsNoFurtherFrame) {
    testing::TestScene t;
    t.scene.CreateObject("Quitter").AddComponent<Quitter>();
    std::ostringstream out;
    ScriptConsole console(t.scene, t.loop, out);
    // The quit comes during frame 5 of 100; neither the remaining frames nor the count command may
    // run.
    std::istringstream in("frames 100\ncount Car\n");
    EXPECT_EQ(console.Run(in), 0);
    EXPECT_EQ(t.scene.time.frameCount, 5);
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptConsoleTest, CommentsBlankLinesAndWindowsLineEndsAreFine) {
    // Covers a comment at the start of a line, one after a tab and one behind a command, as well
    // as lines of nothing but spaces and lines ending in a carriage return.
    const auto lines = Run("# setup\n\n   \n\t# indented comment\nframes 2  # let it settle\r\ncount Car # now\r\n");
    EXPECT_EQ(status, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["count"], 2);
    EXPECT_EQ(t.scene.time.frameCount, 2);
}

TEST(CommandLine, ReadsEachOptionAndTheAdvertIdsFromTheEnvironment) {
    struct Case {
        std::vector<const char*> arguments;
        std::map<std::string, std::string> environment;
        Options expected;
    };
    const Options defaults;
    // Copies the defaults and applies one change, so a case names just the fields it expects to
    // differ, while the loop below compares the others against the defaults too.
    auto with = [&](auto change) {
        Options o = defaults;
        change(o);
        return o;
    };
    // A seed of 010 must read as decimal 10 and not as octal 8, and 4294967295 is the largest that
    // fits. Where an id is given both ways the command line wins over the environment, and this is
    // settled for each id by itself: the app id can come from the arguments while the unit id
    // comes from the environment.
    const std::vector<Case> cases{
        {{}, {}, defaults},
        {{"--headless", "--script", "run.txt", "--seed", "42", "--prefs", "p.db"}, {}, with([](Options& o) {
             o.headless = true;
             o.script = "run.txt";
             o.seed = 42;
             o.prefs = "p.db";
         })},
        {{"--seed", "010"}, {}, with([](Options& o) { o.seed = 10; })},
        {{"--seed", "4294967295"}, {}, with([](Options& o) { o.seed = 4294967295u; })},
        {{}, {{"CROSSING_AD_APP_ID", "env-app"}, {"CROSSING_AD_UNIT_ID", "env-unit"}}, with([](Options& o) {
             o.adAppId = "env-app";
             o.adUnitId = "env-unit";
         })},
        {{"--ad-app-id", "cli-app"},
         {{"CROSSING_AD_APP_ID", "env-app"}, {"CROSSING_AD_UNIT_ID", "env-unit"}},
         with([](Options& o) {
             o.adAppId = "cli-app";
             o.adUnitId = "env-unit";
         })},
        {{"--ad-unit-id", "", "--ad-app-id", "x"}, {}, with([](Options& o) {
             o.adAppId = "x";
             o.adUnitId = "";
         })},
    };
    for (const auto& c : cases) {
        // The first element stands for the program's name, as in a real argv, and is not read as
        // an option.
        std::vector<const char*> argv{"crossing"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::ostringstream out, err;
        // Stands in for the process environment, so the test does not depend on the variables of
        // the machine it runs on. A variable that is not set is answered with nullopt.
        const Environment environment = [&c](const std::string& name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        };
        const CommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), environment, out, err);
        // Calling front on an empty vector is undefined, hence the check for the case without
        // arguments.
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments.front());
        EXPECT_FALSE(parsed.exitStatus.has_value()) << err.str();
        EXPECT_EQ(parsed.options.headless, c.expected.headless);
        EXPECT_EQ(parsed.options.script, c.expected.script);
        EXPECT_EQ(parsed.options.seed, c.expected.seed);
        EXPECT_EQ(parsed.options.prefs, c.expected.prefs);
        EXPECT_EQ(parsed.options.adAppId, c.expected.adAppId);
        EXPECT_EQ(parsed.options.adUnitId, c.expected.adUnitId);
    }
    EXPECT_EQ(defaults.adAppId, AdSettings::kDefaultAppId);
    EXPECT_EQ(defaults.adUnitId, AdSettings::kDefaultInterstitialId);
}

TEST(CommandLine, HelpAndVersionExitZeroAndABadOptionExitsTwoWithAMessage) {
    const Environment none = [](const std::string&) { return std::optional<std::string>(); };
    // Puts the program's name in front, overwrites both texts with what this call printed, and
    // returns the exit status, so the strings can be shared by the checks below.
    auto parse = [&](std::vector<const char*> arguments, std::string& out, std::string& err) {
        arguments.insert(arguments.begin(), "crossing");
        std::ostringstream o, e;
        const auto parsed = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), none, o, e);
        out = o.str();
        err = e.str();
        return parsed.exitStatus;
    };
    std::string out, err;
    EXPECT_EQ(parse({"--version"}, out, err), 0);
    // The literals are joined by the compiler, so CROSSING_VERSION has to be defined as a string
    // literal.
    EXPECT_EQ(out, "crossing " CROSSING_VERSION "\n");
    EXPECT_EQ(parse({"--help"}, out, err), 0);
    for (const char* option : {"--headless", "--script", "--seed", "--prefs", "--ad-app-id", "--ad-unit-id"})
        EXPECT_NE(out.find(option), std::string::npos) << option;

    // In turn: a negative seed, one past 32 bits, one that is no number, an unknown option, an
    // option without its value, and a word that belongs to no option.
    for (const std::vector<const char*>& bad : std::vector<std::vector<const char*>>{
             {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "x"}, {"--bogus"}, {"--script"}, {"stray"}}) {
        SCOPED_TRACE(bad.front());
        EXPECT_EQ(parse(bad, out, err), 2);
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(out, "");
    }
}

TEST(UserData, TheStoreLivesUnderXdgDataHomeElseHome) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<std::filesystem::path> expected;
    };
    // A relative XDG_DATA_HOME is passed over in favour of HOME, so the store's place does not
    // depend on the working directory. With neither variable set there is no path at all.
    const std::vector<Case> cases{
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/crossing/prefs.db"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/crossing/prefs.db"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/p"}}, "/home/p/.local/share/crossing/prefs.db"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/crossing/prefs.db"},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const Environment environment = [&c](const std::string& name) -> std::optional<std::string> {
            auto it = c.environment.find(name);
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(UserStorePath(environment), c.expected);
    }
}

TEST(UserData, HeadlessRunsKeepPrefsInMemoryUnlessAFileIsNamed) {
    const std::string folder = testing::TempFolder("user-data");
    DevLog log(false);
    // Points the user's data folder at the temporary one, so the window case below cannot touch
    // the store of the person running the tests.
    const Environment dataHere = [&folder](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_DATA_HOME") return folder;
        return std::nullopt;
    };
    Options headless;
    headless.headless = true;
    // The store is a temporary that lives to the end of this statement, long enough for the cast
    // to look at it.
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(OpenPreferenceStore(headless, dataHere, log).get()), nullptr);
    // Has to be checked before the window case, which creates this very folder.
    EXPECT_FALSE(std::filesystem::exists(folder + "/crossing"));

    Options named = headless;
    // Naming a file takes precedence over the headless rule of keeping preferences in memory.
    named.prefs = folder + "/named.db";
    auto store = OpenPreferenceStore(named, dataHere, log);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(store.get()), nullptr);
    // The SQLite store can also work in memory only, so its type alone does not prove that the
    // file is in use.
    EXPECT_FALSE(static_cast<SqlitePreferenceStore&>(*store).InMemoryOnly());

    const Options window;
    auto user = OpenPreferenceStore(window, dataHere, log);
    ASSERT_NE(dynamic_cast<SqlitePreferenceStore*>(user.get()), nullptr);
    EXPECT_FALSE(static_cast<SqlitePreferenceStore&>(*user).InMemoryOnly());
    // The crossing folder was missing a moment ago, so opening the store must also create the
    // folders on its path.
    EXPECT_TRUE(std::filesystem::exists(folder + "/crossing/prefs.db"));

    const Environment nowhere = [](const std::string&) { return std::optional<std::string>(); };
    // With no data folder to be found, a window run still gets a store, one that is lost at exit,
    // and the log must not be left empty.
    EXPECT_NE(dynamic_cast<MemoryPreferenceStore*>(OpenPreferenceStore(window, nowhere, log).get()), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

// A tiny game of two scenes; each says which it is.
void RegisterTinyScenes(Scene& scene) {
    scene.RegisterScene("Stage01", [](Scene& s) {
        s.CreateObject("Which").AddComponent<Text>("stage");
        s.CreateObject("Receiver").AddComponent<Probe>();
        // The number is drawn while the scene is being built, so the seed has to be in place
        // before the scene loads.
        s.CreateObject("Seeded").AddComponent<Text>(std::to_string(s.random.Value()));
        // The ids are copied into the text at build time, so this also shows that the options
        // reached the ad service before the scene was built.
        const AdSettings& ads = s.Shared<AdService>().settings;
        s.CreateObject("AdIds").AddComponent<Text>(ads.appId + " " + ads.interstitialId);
    });
    scene.RegisterScene("Splash", [](Scene& s) {
        s.CreateObject("Which").AddComponent<Text>("splash");
        s.CreateObject("Receiver").AddComponent<Probe>();
    });
}

// What one headless run left behind: its exit status, its output parsed as JSON by line, and its
// error text unparsed.
struct RunResult {
    int status = -1;
    std::vector<Json> lines;
    std::string errors;
};

// The two scene names differ so that the text of Which tells where a run started: Stage01 when
// headless, Splash otherwise.
GameHooks TinyGame() {
    GameHooks game;
    game.registerScenes = RegisterTinyScenes;
    game.headlessScene = "Stage01";
    game.windowScene = "Splash";
    return game;
}

// Runs a whole game in this process, with strings in place of the standard streams. The input is
// what the run would read from the keyboard when no script file is named. As in the fixture,
// output that is not JSON throws.
RunResult RunTiny(const Options& options, const std::string& input, const Environment& environment,
                  const GameHooks& game = TinyGame()) {
    std::istringstream in(input);
    std::ostringstream out, err;
    RunResult result;
    result.status = RunHeadless(options, environment, game, in, out, err);
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) result.lines.push_back(Json::parse(line));
    result.errors = err.str();
    return result;
}

const Environment kNoEnvironment = [](const std::string&) { return std::optional<std::string>(); };

TEST(HeadlessRunner, RunsTheStageFromTheScriptFileAndFlushesTheNamedStore) {
    const std::string folder = testing::TempFolder("runner");
    // The stream is a temporary, closed and therefore flushed at the end of this statement, so the
    // script is complete on disk before the run opens it.
    std::ofstream(folder + "/script.txt") << "text Which\nsend Receiver Store 7\ntext AdIds\n";
    Options options;
    options.headless = true;
    options.script = folder + "/script.txt";
    options.prefs = folder + "/prefs.db";
    options.adAppId = "app-1";
    options.adUnitId = "unit-2";

    // This input must be ignored because a script file is named. Had it been read, "bogus" would
    // have made the status 1.
    const RunResult run = RunTiny(options, "text Which\nbogus\n", kNoEnvironment);

    EXPECT_EQ(run.status, 0);
    // Three commands but two lines, since a send that succeeds prints nothing.
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["text"], "stage");
    EXPECT_EQ(run.lines[1]["text"], "app-1 unit-2");
    DevLog log(false);
    // The store is opened afresh from its file, so the value has to have been written out by the
    // end of the run.
    EXPECT_EQ(SqlitePreferenceStore(options.prefs, log).GetInt("stored"), 7);
}

TEST(HeadlessRunner, WithoutHeadlessItSaysSoStartsAtTheSplashAndKeepsTheUsersStore) {
    const std::string folder = testing::TempFolder("window");
    const Environment dataHere = [&folder](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_DATA_HOME") return folder;
        return std::nullopt;
    };
    // Default options are not headless, so the script comes from the input and the store is the
    // user's own, placed in the temporary folder by the environment.
    const RunResult run = RunTiny(Options{}, "text Which\nsend Receiver Store 9\nbogus\n", dataHere);

    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("window is not built yet"), std::string::npos);
    // A single line break means that the notice about the window is the whole error text; the
    // failed command is reported among the JSON lines instead.
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["text"], "splash");
    EXPECT_EQ(run.lines[1]["line"], 3);
    DevLog log(false);
    EXPECT_EQ(SqlitePreferenceStore(folder + "/crossing/prefs.db", log).GetInt("stored"), 9);
}

TEST(HeadlessRunner, AScriptThatCannotBeReadExitsTwoWithAClearMessage) {
    const std::string folder = testing::TempFolder("unreadable");
    // A folder may well open like a file and fail only when read, so both the opening and the
    // reading have to be checked.
    for (const std::string& script : {folder + "/missing.txt", folder}) {
        Options options;
        options.headless = true;
        options.script = script;
        const RunResult run = RunTiny(options, "", kNoEnvironment);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.errors.find(script), std::string::npos) << run.errors;
        // Nothing may have been printed, which shows that no command was run.
        EXPECT_TRUE(run.lines.empty());
    }
}

TEST(HeadlessRunner, TheSeedDecidesTheScenesRandomNumbers) {
    // Plays a complete run for each call, so equal results come from the seed and not from state
    // shared between runs.
    auto seeded = [](std::uint32_t seed) {
        Options options;
        options.headless = true;
        options.seed = seed;
        return RunTiny(options, "text Seeded\n", kNoEnvironment).lines.at(0)["text"].get<std::string>();
    };
    EXPECT_EQ(seeded(5), seeded(5));
    EXPECT_NE(seeded(5), seeded(6));
}

TEST(HeadlessRunner, TheGamesCommandsJoinTheConsoleAndAScreenshotAsksForTheWindow) {
    GameHooks game = TinyGame();
    game.addConsoleCommands = [](ScriptConsole& console) {
        // The command is stored in the console it refers to, so the reference lasts as long as the
        // command does.
        console.AddCommand({"scene", "scene", [&console](const ConsoleLine&) {
                                console.Print({{"scene", console.GetScene().ActiveSceneName()}});
                                return std::string();
                            }});
    };
    Options options;
    options.headless = true;
    const RunResult run = RunTiny(options, "scene\nscreenshot shot.png\n", kNoEnvironment, game);

    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["scene"], "Stage01");
    // Without a window the command is known but refused, with its own reason and line number in
    // place of the unknown command error.
    EXPECT_EQ(run.lines[1],
              Json::parse(R"({"error":"screenshot needs the game window; run without --headless","line":2})"));
    // The name is relative, so this looks in the working directory, where a screenshot would have
    // been written.
    EXPECT_FALSE(std::filesystem::exists("shot.png"));
}

}  // namespace
}  // namespace crossing::platform
