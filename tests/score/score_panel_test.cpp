/*
 * Tests the kill and save panels with one set of tests, driven by a PanelCase that names each
 * panel's operations, text objects and level-1 limits. PanelScene builds the objects, and a test
 * sends operations by name, then reads the shared game state, the texts and the log. Points act
 * differently by mode: in the panel's own mode they can qualify the level, in the opposite mode
 * they can fail the game, and in endless mode they only add up. The last suite checks that the
 * kill panel ignores additions once the state has left PLAYING.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "core/game_context.h"
#include "flow/game_controller.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "score/save_gui.h"
#include "support/test_scene.h"

namespace crossing {
namespace {

// How one panel is reached and what its level-1 rules are.
struct PanelCase {
    // Ends up in the test names, so it may hold only letters, digits and underscores.
    const char* name;
    const char* panelObject;
    const char* addPoints;
    const char* addFirstCount;
    const char* addSecondCount;
    const char* toggle;
    std::vector<const char*> texts;  // level, points, points of the level, then the two counts
    const char* totalPanel;
    const char* marker;
    // The mode in which points above levelOneTarget qualify the level; reaching the target is not
    // enough.
    int qualifyingMode;
    int levelOneTarget;
    // The mode in which points above levelOneLimit end the game; the limit itself is still
    // allowed.
    int failingMode;
    int levelOneLimit;
    // Compared together with the closing tag that follows it, so the trailing spaces count: four
    // for the kill panel, three for the save panel.
    const char* failureMessage;
};

const PanelCase kKill{"Kill",
                      "KillGUI",
                      "AddKP",
                      "AddKC",
                      "AddDE",
                      "KillBtnPressed",
                      {"KillLevel", "KP", "KPL", "KillCount", "KillCountLevel", "Destroy", "DestroyLevel"},
                      "KillGUITotal",
                      "QualifiedKill",
                      kEvilMode,
                      200,
                      kGoodMode,
                      300,
                      "你杀的人太多了    "};
const PanelCase kSave{"Save",
                      "SaveGUI",
                      "AddSP",
                      "AddSC",
                      "AddNK",
                      "SaveBtnPressed",
                      {"SaveLevel", "SP", "SPL", "SaveCount", "SaveCountLevel", "NoKill", "NoKillLevel"},
                      "SaveGUITotal",
                      "QualifiedSave",
                      kGoodMode,
                      300,
                      kEvilMode,
                      400,
                      "你救的人太多了   "};

void PrintTo(const PanelCase& p, std::ostream* os) { *os << p.name << " panel"; }

// Both panels with their texts, the log, and a driver that the loop never starts: its
// rules are built by hand and the state is driven through the shared record.
struct PanelScene {
    testing::TestScene t;
    platform::Scene& scene = t.scene;
    SharedGameState& game = scene.Shared<SharedGameState>();
    GameController* driver = nullptr;
    Console* log = nullptr;

    PanelScene() {
        platform::Object& gcObject = scene.CreateObject("GameController");
        driver = &gcObject.AddComponent<GameController>();
        driver->enabled = false;
        driver->rules.Build();
        platform::Object& console = scene.CreateObject("ConsoleText");
        log = &console.AddComponent<Console>();
        console.AddComponent<platform::Text>();
        driver->console = console.Ref();
        for (const PanelCase* p : {&kKill, &kSave}) {
            // The question mark differs from the numbers the tests expect, so a text the panel
            // never filled in is noticed.
            for (const char* name : p->texts) scene.CreateObject(name).AddComponent<platform::Text>("?");
            scene.CreateObject(p->totalPanel);
            scene.CreateObject(p->marker);
        }
        // The panels come after the texts, totals and markers, so the objects they work with exist
        // by the time a panel is attached.
        scene.CreateObject("KillGUI").AddComponent<KillGUI>();
        scene.CreateObject("SaveGUI").AddComponent<SaveGUI>();
        game.level = 1;
        game.fakeLevel = 1;
        // Level 1 is set before the frame and play starts after it, so the panels are set up
        // before a test sends anything.
        t.Frames(1);
        game.state = GameState::PLAYING;
    }

    // Needs the name of an object that exists, since the result of Find is used at once. A failed
    // assertion returns from this helper only; the test goes on.
    void Send(const char* object, const char* operation, platform::Argument argument = {}) {
        std::string error;
        ASSERT_EQ(scene.Send(*scene.Find(object), operation, argument, &error), 1) << operation << ": " << error;
    }
    std::string Shown(const char* object) const { return scene.Find(object)->GetComponent<platform::Text>()->text; }
    // Gives the texts in the order of PanelCase::texts, so a whole panel can be compared with one
    // list.
    std::vector<std::string> Numbers(const PanelCase& p) const {
        std::vector<std::string> shown;
        for (const char* name : p.texts) shown.push_back(Shown(name));
        return shown;
    }
    bool Active(const char* object) const { return scene.Find(object)->ActiveSelf(); }
};

class ScorePanels : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ScorePanels, CreationShowsZeroLevelTalliesAndHidesTheMarker) {
    const PanelCase& p = GetParam();
    PanelScene s;
    EXPECT_EQ(s.Numbers(p), (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(s.Active(p.marker));
    EXPECT_TRUE(s.Active(p.totalPanel));
}

TEST_P(ScorePanels, AddsCountToGameAndLevelAndStartLevelZeroesOnlyTheLevel) {
    const PanelCase& p = GetParam();
    PanelScene s;
    s.game.gameMode = kEndlessMode;
    s.Send(p.panelObject, p.addPoints, 40);
    s.Send(p.panelObject, p.addFirstCount, 1);
    s.Send(p.panelObject, p.addFirstCount, 1);
    s.Send(p.panelObject, p.addSecondCount, 3);
    EXPECT_EQ(s.Numbers(p), (std::vector<std::string>{"1", "40", "40", "2", "2", "3", "3"}));

    // Only fakeLevel is changed here, and the level text follows it.
    s.game.fakeLevel = 2;
    s.Send(p.panelObject, "StartLevel");
    EXPECT_EQ(s.Numbers(p), (std::vector<std::string>{"2", "40", "0", "2", "0", "3", "0"}));
    // Five more points raise the total from 40 to 45, while the level's points start again from 0.
    s.Send(p.panelObject, p.addPoints, 5);
    EXPECT_EQ(s.Numbers(p), (std::vector<std::string>{"2", "45", "5", "2", "0", "3", "0"}));
}

// A console can add anything: each tally stops at the ends of int instead of wrapping.
TEST_P(ScorePanels, TalliesStopAtTheEndsOfIntInsteadOfWrapping) {
    const PanelCase& p = GetParam();
    PanelScene s;
    // Endless mode keeps such amounts from qualifying the level or ending the game, which would
    // get in the way of later additions.
    s.game.gameMode = kEndlessMode;
    for (const char* operation : {p.addPoints, p.addFirstCount, p.addSecondCount}) {
        s.Send(p.panelObject, operation, INT_MAX);
        s.Send(p.panelObject, operation, INT_MAX);
    }
    const std::string top = std::to_string(INT_MAX);
    EXPECT_EQ(s.Numbers(p), (std::vector<std::string>{"1", top, top, top, top, top, top}));

    // From INT_MAX the first addition gives -1, the second would pass the lower end and stops at
    // INT_MIN, and the third has to stay there.
    s.Send(p.panelObject, p.addPoints, INT_MIN);
    s.Send(p.panelObject, p.addPoints, INT_MIN);
    s.Send(p.panelObject, p.addPoints, INT_MIN);
    EXPECT_EQ(s.Shown(p.texts[1]), std::to_string(INT_MIN));
    EXPECT_EQ(s.Shown(p.texts[2]), std::to_string(INT_MIN));
}

TEST_P(ScorePanels, OwnModeQualifiesOnlyAboveTheTargetUntilTheNextLevel) {
    const PanelCase& p = GetParam();
    PanelScene s;
    s.game.gameMode = p.qualifyingMode;
    s.Send(p.panelObject, p.addPoints, p.levelOneTarget);
    EXPECT_FALSE(s.game.qualified);
    EXPECT_FALSE(s.Active(p.marker));

    // One more point crosses the target: 201 against 200 for kills, 301 against 300 for saves.
    s.Send(p.panelObject, p.addPoints, 1);
    EXPECT_TRUE(s.game.qualified);
    EXPECT_TRUE(s.Active(p.marker));
    EXPECT_EQ(s.game.state, GameState::PLAYING);

    s.Send(p.panelObject, "StartLevel");
    EXPECT_FALSE(s.Active(p.marker));
}

TEST_P(ScorePanels, OppositeModeFailsOneOverTheLimitWithTheTalliesShown) {
    const PanelCase& p = GetParam();
    PanelScene s;
    s.game.gameMode = p.failingMode;
    s.Send(p.panelObject, p.addPoints, p.levelOneLimit);
    EXPECT_EQ(s.game.state, GameState::PLAYING);
    EXPECT_FALSE(s.game.qualified);

    // 301 kill points or 401 save points end the game. The texts must still show this last
    // addition, although it is the one that ended play.
    s.Send(p.panelObject, p.addPoints, 1);
    EXPECT_EQ(s.game.state, GameState::GAMEOVER);
    EXPECT_FALSE(s.game.qualified);
    EXPECT_FALSE(s.Active(p.marker));
    EXPECT_NE(s.log->text.find(std::string("任务失败    ") + p.failureMessage + "</color>"), std::string::npos)
        << s.log->text;
    const std::string over = std::to_string(p.levelOneLimit + 1);
    EXPECT_EQ(s.Shown(p.texts[1]), over);
    EXPECT_EQ(s.Shown(p.texts[2]), over);
}

TEST_P(ScorePanels, EndlessModeCountsButNeverQualifiesOrFails) {
    const PanelCase& p = GetParam();
    PanelScene s;
    s.game.gameMode = kEndlessMode;
    // Far above each target and limit in the two cases, the largest being 400.
    s.Send(p.panelObject, p.addPoints, 100000);
    EXPECT_EQ(s.game.state, GameState::PLAYING);
    EXPECT_FALSE(s.game.qualified);
    EXPECT_FALSE(s.Active(p.marker));
    EXPECT_EQ(s.Shown(p.texts[2]), "100000");
}

TEST_P(ScorePanels, TotalsButtonHidesThenShowsTheTotals) {
    const PanelCase& p = GetParam();
    PanelScene s;
    s.Send(p.panelObject, p.toggle);
    EXPECT_FALSE(s.Active(p.totalPanel));
    s.Send(p.panelObject, p.toggle);
    EXPECT_TRUE(s.Active(p.totalPanel));
}

INSTANTIATE_TEST_SUITE_P(BothPanels, ScorePanels, ::testing::Values(kKill, kSave),
                         [](const auto& info) { return std::string(info.param.name); });

class KillPanelOutsidePlaying : public ::testing::TestWithParam<GameState> {};

TEST_P(KillPanelOutsidePlaying, AdditionsChangeNeitherTalliesNorDisplay) {
    PanelScene s;
    // These additions are made while the state is still PLAYING, so the tallies compared later are
    // not all zero.
    s.game.gameMode = kEndlessMode;
    s.Send("KillGUI", "AddKP", 100);
    s.Send("KillGUI", "AddKC", 1);
    s.Send("KillGUI", "AddDE", 1);
    // Good mode, so a counted addition would also fail the game.
    s.game.gameMode = kGoodMode;
    s.game.state = GetParam();
    const std::vector<std::string> before = s.Numbers(kKill);
    // A copy, because a reference would change with the game and compare equal to itself.
    const SharedGameState tallies = s.game;

    s.Send("KillGUI", "AddKP", 1000);
    s.Send("KillGUI", "AddKC", 1);
    s.Send("KillGUI", "AddDE", 1);
    // Texts and tallies are compared separately: a tally could change without its text being
    // refreshed.
    EXPECT_EQ(s.Numbers(kKill), before);
    EXPECT_EQ(s.game.KP, tallies.KP);
    EXPECT_EQ(s.game.KPL, tallies.KPL);
    EXPECT_EQ(s.game.KC, tallies.KC);
    EXPECT_EQ(s.game.KCL, tallies.KCL);
    EXPECT_EQ(s.game.DE, tallies.DE);
    EXPECT_EQ(s.game.DEL, tallies.DEL);
    EXPECT_EQ(s.game.state, GetParam());
}

INSTANTIATE_TEST_SUITE_P(States, KillPanelOutsidePlaying,
                         ::testing::Values(GameState::TIMEOUT, GameState::GAMEOVER, GameState::TITLE),
                         [](const auto& info) {
                             switch (info.param) {
                                 case GameState::TIMEOUT: return "TIMEOUT";
                                 case GameState::GAMEOVER: return "GAMEOVER";
                                 default: return "TITLE";
                             }
                         });

}  // namespace
}  // namespace crossing
