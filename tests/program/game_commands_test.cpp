/*
 * Sends single lines to a script console on a test scene and compares the JSON it prints with the
 * game's own state, message log and level tables. The fixture registers the game's commands and
 * captures the output, which is emptied before each line so that an answer stands alone. Tests
 * change the shared state or the log object directly and then query, so answers must follow the
 * current values. Extra words and absent objects must give errors.
 */
#include "program/game_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"
#include "flow/level_rules.h"
#include "pedestrians/spawn_point_horizontal.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "score/level_verdict.h"
#include "support/test_scene.h"
#include "vehicles/spawn_point_car.h"

namespace crossing {
namespace {

using Json = nlohmann::json;
using platform::Object;

struct GameConsole : ::testing::Test {
    testing::TestScene t;
    std::ostringstream out;
    // Members are built in the order declared, so the scene, the loop and the stream must stay
    // above the console that is given them.
    platform::ScriptConsole console{t.scene, t.loop, out};
    // The log test destroys this object; the reference must not be used after that.
    Object& log = t.scene.CreateObject("ConsoleText");

    GameConsole() {
        // The log query draws on both components: the message log from Console, the display and
        // whether it is shown from Text.
        log.AddComponent<Console>();
        log.AddComponent<platform::Text>();
        AddGameCommands(console);
    }
    // Runs one line and answers what it printed, without the line end.
    std::string Printed(const std::string& line) {
        out.str("");
        console.RunLine(line, 1);
        std::string text = out.str();
        // Only one line end is taken off, so an answer spread over two lines keeps the inner one.
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Parsing throws on empty output and on a second value after the first, so a query must print
    // exactly one JSON value.
    Json Query(const std::string& line) { return Json::parse(Printed(line)); }
};

TEST_F(GameConsole, StatePrintsEveryFieldOfTheSharedGameStateUnderItsOwnNameInOrder) {
    auto& s = t.scene.Shared<SharedGameState>();
    s.state = GameState::GAMEOVER;
    // Each integer field gets a different number, from level = 1 to graphicsQuality = 22, so two
    // fields printed under each other's names would show.
    int next = 1;
    for (int* field : {&s.level,        &s.fakeLevel,
                       &s.neutralLevel, &s.goodAchieved,
                       &s.evilAchieved, &s.KC,
                       &s.KCL,          &s.SC,
                       &s.SCL,          &s.KP,
                       &s.KPL,          &s.SP,
                       &s.SPL,          &s.DE,
                       &s.DEL,          &s.NK,
                       &s.NKL,          &s.gameMode,
                       &s.soundOn,      &s.bgmNumber,
                       &s.leftTraffic,  &s.graphicsQuality})
        *field = next++;
    // Replaces the 21 given by the loop, so that a negative value is printed too.
    s.leftTraffic = -1;
    // Three of the six flags are set, alternating with false ones in the printed order, so
    // neighbours that were swapped would show.
    s.qualified = true;
    s.ragDollOn = true;
    s.autoCameraOn = true;
    // The floats must print in the shortest form that reads back as the same float. Widened to
    // double first, 0.1f would come out as 0.10000000149011612.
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
    // The log and its display get different texts, so an answer that took one for the other would
    // fail.
    log.GetComponent<Console>()->text = "\n<color=red>撞死了 Walker</color>";
    log.GetComponent<platform::Text>()->text = "\nshown earlier";

    EXPECT_EQ(Query("log"),
              Json::parse(R"({"log":"\n<color=red>撞死了 Walker</color>","display":"\nshown earlier","shown":true})"));
    log.GetComponent<platform::Text>()->enabled = false;
    EXPECT_EQ(Query("log")["shown"], false);
    // Enabled again first, so the inactive object alone must account for the next false.
    log.GetComponent<platform::Text>()->enabled = true;
    log.SetActive(false);
    EXPECT_EQ(Query("log")["shown"], false);

    t.scene.Destroy(log);
    t.scene.ProcessRemovals();
    EXPECT_EQ(Query("log")["error"], "no object named \"ConsoleText\"");
}

TEST_F(GameConsole, TheQueriesTakeNoWordsAndSignalNeedsTheCrossroad) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"state extra", "usage: state"},
        {"log now", "usage: log"},
        {"signal 1", "usage: signal"},
        {"levels 3", "usage: levels"},
        {"signal", "no object named \"Crossroad\""},
    };
    for (const auto& [line, error] : cases) EXPECT_EQ(Query(line)["error"], error) << line;
}

// What the tuning tools read is what the rules and both spawners play by.
TEST_F(GameConsole, LevelsPrintsTheTableTheRulesAndBothSpawnersPlayBy) {
    // The expected values come from the rules and spawners themselves, so a table printed from a
    // separate copy fails once it drifts.
    LevelRules rules;
    rules.Build();
    const SpawnPointHorizontal walkers;
    const SpawnPointCar vehicles;
    const Json table = Query("levels");
    // Stops here on a wrong size, since the loop below indexes twenty rows.
    ASSERT_EQ(table["levels"].size(), 20u);
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        // The game's tables are indexed by level from 1, the JSON array from 0: level 20 is row
        // 19.
        const Json& row = table["levels"][static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(row["level"], level);
        EXPECT_EQ(row["seconds"], rules.defaultTimer[level]);
        // The tallies trade places between the modes: saves are the target and kills the limit in
        // good mode, the reverse in evil mode.
        EXPECT_EQ(row["goodTarget"], rules.criteria[kGoodMode][kSaveTally][level]);
        EXPECT_EQ(row["goodLimit"], rules.criteria[kGoodMode][kKillTally][level]);
        EXPECT_EQ(row["evilTarget"], rules.criteria[kEvilMode][kKillTally][level]);
        EXPECT_EQ(row["evilLimit"], rules.criteria[kEvilMode][kSaveTally][level]);
        // Both spawners must agree on the kinds, as the row has one value for the two; their
        // delays have a column each.
        EXPECT_EQ(row["kinds"], walkers.spawnKind[level]);
        EXPECT_EQ(row["kinds"], vehicles.spawnKind[level]);
        EXPECT_EQ(row["rareKinds"], walkers.spawnRare[level]);
        EXPECT_EQ(row["rareKinds"], vehicles.spawnRare[level]);
        EXPECT_EQ(row["pedestrianDelay"], walkers.spawnDelay[level]);
        EXPECT_EQ(row["vehicleDelay"], vehicles.spawnDelay[level]);
    }
    // Fixed numbers at both ends of the table notice a change that the comparisons above would
    // follow.
    EXPECT_EQ(table["levels"][0]["goodTarget"], 300);
    EXPECT_EQ(table["levels"][19]["evilTarget"], 6000);
    EXPECT_EQ(table["firstRareKind"], 21);
    // Compared as a double: a float 0.05 widened on the way would not be equal.
    EXPECT_EQ(table["rareVehicleShare"], 0.05);
}

}  // namespace
}  // namespace crossing
