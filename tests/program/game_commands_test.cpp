/*
 * Checks what the state, log and signal commands print when a script line runs in a console over a
 * test scene. A fixture builds the scene, gives it a ConsoleText object with a log and a text
 * component, and registers the game's commands. Each test then changes the game state or the
 * components directly, runs one line and compares the printed text or the JSON parsed from it. All
 * output goes through one string stream, cleared before each line, so an answer holds nothing from
 * an earlier one.
 */
#include "program/game_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

using Json = nlohmann::json;
using platform::Object;

struct GameConsole : ::testing::Test {
    testing::TestScene t;
    std::ostringstream out;
    // Members are built in declaration order, so the scene, the loop and the stream must stay
    // above the console that is given them.
    platform::ScriptConsole console{t.scene, t.loop, out};
    Object& log = t.scene.CreateObject("ConsoleText");

    GameConsole() {
        log.AddComponent<Console>();
        log.AddComponent<platform::Text>();
        AddGameCommands(console);
    }
    // Runs one line and answers what it printed, without the line end.
    std::string Printed(const std::string& line) {
        out.str("");
        console.RunLine(line, 1);
        std::string text = out.str();
        // Takes off a single line end; an answer spread over two lines keeps its inner break and
        // fails an exact comparison.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Parsing throws on empty text or on two values, so a query that answers nothing, or twice,
    // fails the test here.
    Json Query(const std::string& line) { return Json::parse(Printed(line)); }
};

TEST_F(GameConsole, StatePrintsEveryFieldOfTheSharedGameStateUnderItsOwnNameInOrder) {
    auto& s = t.scene.Shared<SharedGameState>();
    s.state = GameState::GAMEOVER;
    // Gives each int field its own number, from level 1 to graphicsQuality 22, so two swapped
    // fields show up as wrong values.
    int next = 1;
    for (int* field : {&s.level, &s.fakeLevel, &s.neutralLevel, &s.goodAchieved, &s.evilAchieved, &s.KC, &s.KCL,
                       &s.SC, &s.SCL, &s.KP, &s.KPL, &s.SP, &s.SPL, &s.DE, &s.DEL, &s.NK, &s.NKL, &s.gameMode,
                       &s.soundOn, &s.bgmNumber, &s.leftTraffic, &s.graphicsQuality})
        *field = next++;
    // Replaces the 21 from the loop, so a negative number is printed as well.
    s.leftTraffic = -1;
    s.qualified = true;
    s.ragDollOn = true;
    s.autoCameraOn = true;
    // Floats are expected in their short form: 0.1f must print as 0.1, not as the 0.10000000149 it
    // becomes when widened to double.
    s.gameTimer = 119.98333f;
    s.volume2DSE = 0.25f;
    s.volume3DSE = 0.1f;
    s.volumeBGM = 0.7f;

    // Recorded runs compare these lines byte for byte: the order is part of the answer.
    EXPECT_EQ(Printed("state"),
              R"({"state":"GAMEOVER","level":1,"fakeLevel":2,"neutralLevel":3,"goodAchieved":4,"evilAchieved":5,)"
              R"("KC":6,"KCL":7,"SC":8,"SCL":9,"KP":10,"KPL":11,"SP":12,"SPL":13,"DE":14,"DEL":15,"NK":16,)"
              R"("NKL":17,"gameMode":18,"soundOn":19,"bgmNumber":20,"leftTraffic":-1,"graphicsQuality":22,)"
              R"("qualified":true,"waiting":false,"ragDollOn":true,"rotateTiresOn":false,"autoCameraOn":true,)"
              R"("ambientOn":false,"gameTimer":119.98333,"volume2DSE":0.25,"volume3DSE":0.1,"volumeBGM":0.7})");

    const std::vector<std::pair<GameState, const char*>> names{{GameState::TITLE, "TITLE"},
                                                               {GameState::PLAYING, "PLAYING"},
                                                               {GameState::TIMEOUT, "TIMEOUT"},
                                                               {GameState::CLEAR, "CLEAR"}};
    for (const auto& [state, name] : names) {
        s.state = state;
        EXPECT_EQ(Query("state")["state"], name);
    }
}

TEST_F(GameConsole, LogShowsTheMessageLogItsDisplayAndWhetherItIsShown) {
    log.GetComponent<Console>()->text = "\n<color=red>撞死了 Walker</color>";
    log.GetComponent<platform::Text>()->text = "\nshown earlier";

    EXPECT_EQ(Query("log"),
              Json::parse(R"({"log":"\n<color=red>撞死了 Walker</color>","display":"\nshown earlier","shown":true})"));
    log.GetComponent<platform::Text>()->enabled = false;
    EXPECT_EQ(Query("log")["shown"], false);
    // Enabled again first, so the false below can only come from the inactive object.
    log.GetComponent<platform::Text>()->enabled = true;
    log.SetActive(false);
    EXPECT_EQ(Query("log")["shown"], false);

    t.scene.Destroy(log);
    t.scene.ProcessRemovals();
    EXPECT_EQ(Query("log")["error"], "no object named \"ConsoleText\"");
}

TEST_F(GameConsole, TheQueriesTakeNoWordsAndSignalNeedsTheCrossroad) {
    // The scene has no Crossroad, yet "signal 1" must get the usage error: the words are checked
    // before the object is looked up.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"state extra", "usage: state"},
        {"log now", "usage: log"},
        {"signal 1", "usage: signal"},
        {"signal", "no object named \"Crossroad\""},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(Query(line)["error"], error) << line;
}

}  // namespace
}  // namespace crossing
