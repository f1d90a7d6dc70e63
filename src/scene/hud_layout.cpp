#include "core/scene_names.h"
#include "flow/buttons.h"
#include "flow/game_controller.h"
#include "flow/level_start.h"
#include "flow/tap_message.h"
#include "flow/timer.h"
#include "platform/anim/animator.h"
#include "platform/anim/triggered_animation.h"
#include "platform/runtime/scene.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "score/save_gui.h"
#include "score/tally_bar.h"
#include "flow/first_run_hint.h"
#include "flow/level_rules.h"
#include "platform/ui/text.h"
#include "signals/signal_control.h"
#include "scene/interface_parts.h"
#include "scene/interface_strings.h"

namespace crossing::scene {

using platform::Object;

namespace {

// What tells the two score panels' layouts apart.
struct ScorePanelLayout {
    const char* root;
    const char* title;
    const char* level;
    const char* points;
    const char* pointsLevel;
    const char* count;
    const char* countLevel;
    const char* other;
    const char* otherLevel;
    const char* total;
    const char* qualified;
    const char* bar;
    int SharedGameState::*levelPoints;
    int tally;
    glm::vec2 centre;
    glm::vec4 colour;
};

const ScorePanelLayout kKillPanel = {"KillGUI", "杀人 Kill", "KillLevel", "KP", "KPL", "KillCount", "KillCountLevel",
                                     "Destroy", "DestroyLevel", "KillGUITotal", "QualifiedKill", "KillBar",
                                     &SharedGameState::KPL, LevelRules::kKillTally, {170, 615},
                                     {0.45f, 0.08f, 0.08f, 0.85f}};
const ScorePanelLayout kSavePanel = {"SaveGUI", "救人 Save", "SaveLevel", "SP", "SPL", "SaveCount", "SaveCountLevel",
                                     "NoKill", "NoKillLevel", "SaveGUITotal", "QualifiedSave", "SaveBar",
                                     &SharedGameState::SPL, LevelRules::kSaveTally, {1110, 615},
                                     {0.06f, 0.3f, 0.45f, 0.85f}};

constexpr float kCaptionSize = 14.0f;
const glm::vec4 kCaptionColour(0.85f, 0.88f, 0.92f, 1.0f);
const glm::vec4 kLogBacking(0.0f, 0.0f, 0.0f, 0.93f);

Object& Caption(UiBuilder& ui, const std::string& name, Object* parent, glm::vec2 centre, glm::vec2 size,
                const char* text) {
    Object& caption = ui.Label(name, parent, centre, size, text, kCaptionSize);
    caption.GetComponent<platform::Text>()->color = kCaptionColour;
    return caption;
}

// The level's points against the level's target or limit, under the panel's rows.
void BuildTallyBar(UiBuilder& ui, Object& panel, const ScorePanelLayout& l) {
    const glm::vec2 at = l.centre + glm::vec2(0, -70);
    Object& track = ui.Panel(l.bar, &panel, at, {296, 18}, {0.04f, 0.05f, 0.07f, 0.9f});
    Object& fill = ui.Panel(std::string(l.bar) + "Fill", &track, at, {0, 18}, {0.3f, 0.8f, 0.42f, 1.0f});
    Object& caption = Caption(ui, std::string(l.bar) + "Caption", &track, at, {296, 18}, "");
    auto& bar = track.AddComponent<TallyBar>();
    bar.levelPoints = l.levelPoints;
    bar.tally = l.tally;
    bar.fill = fill.Ref();
    bar.caption = caption.Ref();
}

Object& BuildScorePanel(UiBuilder& ui, Object& parent, const ScorePanelLayout& l) {
    const glm::vec2 c = l.centre;
    const std::string root = l.root;
    Object& panel = ui.Panel(l.root, &parent, c, {320, 180}, l.colour);
    panel.AddComponent<platform::Button>();
    ui.Label(root + "Title", &panel, c + glm::vec2(-80, 68), {150, 28}, l.title, 20.0f);
    Caption(ui, root + "LevelCaption", &panel, c + glm::vec2(60, 68), {70, 24}, "关卡 Lv");
    ui.Label(l.level, &panel, c + glm::vec2(120, 68), {60, 28}, "", 20.0f);
    // Row captions on the left, level tallies beside them, game totals in the sub-panel the
    // button hides.
    Caption(ui, root + "LevelColumn", &panel, c + glm::vec2(-10, 42), {100, 20}, "本关 Level");
    Caption(ui, root + "PointsRow", &panel, c + glm::vec2(-110, 16), {90, 30}, "分数 Points");
    Caption(ui, root + "PeopleRow", &panel, c + glm::vec2(-110, -16), {90, 26}, "行人 People");
    Caption(ui, root + "VehiclesRow", &panel, c + glm::vec2(-110, -44), {90, 26}, "车辆 Vehicles");
    ui.Label(l.pointsLevel, &panel, c + glm::vec2(-10, 16), {100, 30}, "", 26.0f);
    ui.Label(l.countLevel, &panel, c + glm::vec2(-10, -16), {100, 26}, "", 20.0f);
    ui.Label(l.otherLevel, &panel, c + glm::vec2(-10, -44), {100, 26}, "", 20.0f);
    Object& total = ui.Panel(l.total, &panel, c + glm::vec2(95, -2), {110, 110});
    Caption(ui, root + "GameColumn", &total, c + glm::vec2(95, 42), {110, 20}, "全局 Game");
    ui.Label(l.points, &total, c + glm::vec2(95, 16), {110, 30}, "", 26.0f);
    ui.Label(l.count, &total, c + glm::vec2(95, -16), {110, 26}, "", 20.0f);
    ui.Label(l.other, &total, c + glm::vec2(95, -44), {110, 26}, "", 20.0f);
    BuildTallyBar(ui, panel, l);
    ui.Label(l.qualified, &panel, c + glm::vec2(0, -105), {200, 30}, "<color=yellow>达成 Qualified</color>", 22.0f);
    return panel;
}

// The log's two sizes share the bottom between the switches. The large frame is made
// first, so its backing is drawn beneath the text, and it clips the text in either size.
platform::ObjectRef BuildLog(UiBuilder& ui, Object& hud) {
    Object& large = ui.Panel("ConsoleLarge", &hud, {495, 250}, {620, 470}, kLogBacking);
    large.GetComponent<platform::Image>()->enabled = false;
    large.AddComponent<platform::Mask>();
    Object& small = ui.Panel("ConsoleNormal", &large, {495, 105}, {620, 180}, kLogBacking);
    small.AddComponent<platform::Mask>();
    Object& log = ui.Label("ConsoleText", &small, {495, 105}, {600, 170}, "", 18.0f);
    log.AddComponent<Console>();
    return log.Ref();
}

// Dims the scene under the panels while the game is paused.
platform::ObjectRef BuildPauseOverlay(UiBuilder& ui, Object& hud) {
    Object& overlay = ui.Panel("PauseOverlay", &hud, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 0.5f});
    ui.Label("PauseCaption", &overlay, {640, 360}, {600, 90}, "已暂停 Paused", 56.0f);
    return overlay.Ref();
}

}  // namespace

void BuildInGamePanel(UiBuilder& ui, InterfaceRefs& refs) {
    Object& hud = ui.Panel("InGamePanel", nullptr, {640, 360}, {1280, 720});
    refs.inGamePanel = hud.Ref();
    const platform::ObjectRef pauseOverlay = BuildPauseOverlay(ui, hud);

    Object& kill = BuildScorePanel(ui, hud, kKillPanel);
    kill.GetComponent<platform::Button>()->onClick.push_back(Call(kill.Ref(), &KillGUI::KillBtnPressed));
    kill.AddComponent<KillGUI>();
    refs.killGUI = kill.Ref();
    Object& save = BuildScorePanel(ui, hud, kSavePanel);
    save.GetComponent<platform::Button>()->onClick.push_back(Call(save.Ref(), &SaveGUI::SaveBtnPressed));
    save.AddComponent<SaveGUI>();
    refs.saveGUI = save.Ref();

    ui.Label("CriteriaSaveMsg", &hud, {560, 695}, {200, 28}, "", 20.0f);
    ui.Label("CriteriaSave", &hud, {700, 695}, {100, 28}, "", 20.0f);
    ui.Label("CriteriaKillMsg", &hud, {560, 665}, {200, 28}, "", 20.0f);
    ui.Label("CriteriaKill", &hud, {700, 665}, {100, 28}, "", 20.0f);

    Object& timer = ui.Label("Timer", &hud, {640, 615}, {160, 50}, "", 40.0f);
    timer.AddComponent<Timer>();
    refs.timerText = timer.Ref();

    Object& banner = ui.Label("LevelStart", &hud, {640, 430}, {600, 90}, "", 64.0f);
    banner.AddComponent<platform::Animator>();
    banner.AddComponent<platform::TriggeredAnimation>("start", 2.0f, "BrinkOff");
    banner.AddComponent<LevelStart>();
    refs.levelStart = banner.Ref();

    refs.console = BuildLog(ui, hud);

    auto& consoleButton = ui.MakeButton("ConsoleButton", &hud, {1220, 480}, {96, 48}, "日志");
    auto& pause = ui.MakeButton("PauseButton", &hud, {1220, 420}, {96, 48}, "暂停");
    auto& play = ui.MakeButton("PlayButton", &hud, {1220, 420}, {96, 48}, "继续");
    auto& config = ui.MakeButton("ConfigButton", &hud, {1220, 360}, {96, 48}, "设置");
    auto& controls = hud.AddComponent<Buttons>();
    controls.pauseOverlay = pauseOverlay;
    const platform::ObjectRef self = hud.Ref();
    consoleButton.onClick.push_back(Call(self, &Buttons::ConsoleBtnPressed));
    pause.onClick.push_back(Call(self, &Buttons::PauseBtnPressed));
    play.onClick.push_back(Call(self, &Buttons::PlayBtnPressed));
    config.onClick.push_back(Call(self, &Buttons::ConfigBtnPressed));

    // The two held switches, one under each thumb in the bottom corners, the log between
    // them. The junction is built before the interface.
    platform::ObjectRef crossroad;
    if (Object* o = hud.GetScene().Find(names::kCrossroad)) crossroad = o->Ref();
    auto& pedestrians = ui.MakeButton("PedestrianSwitch", &hud, {95, 75}, {150, 110}, "行人 Walk");
    pedestrians.key = "Z";
    pedestrians.onPress.push_back(Call(crossroad, &SignalControl::ForcePedestrianSignalOn));
    pedestrians.onRelease.push_back(Call(crossroad, &SignalControl::ForcePedestrianSignalOff));
    auto& vehicles = ui.MakeButton("VehicleSwitch", &hud, {1185, 75}, {150, 110}, "车辆 Traffic");
    vehicles.key = "X";
    vehicles.onPress.push_back(Call(crossroad, &SignalControl::ForceVehicleSignalOn));
    vehicles.onRelease.push_back(Call(crossroad, &SignalControl::ForceVehicleSignalOff));

    // A new player's one-line hint above the log; the first hold of either switch ends it.
    Object& hint = ui.Panel("FirstRunHint", &hud, {640, 222}, {1000, 40}, {0.0f, 0.0f, 0.0f, 0.75f});
    hint.AddComponent<platform::Text>(kFirstRunHint, 20.0f);
    hint.AddComponent<FirstRunHint>();
    for (platform::Button* held : {&pedestrians, &vehicles}) held->onPress.push_back(Call(hint.Ref(), &FirstRunHint::Dismiss));
}

void BuildFailedPanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs) {
    Object& failed = ui.Card("FailedPanel", nullptr, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 0.55f});
    auto& press = failed.AddComponent<platform::Button>();
    press.onClick.push_back(Call(gameController, &GameController::Reset));
    refs.failedPanel = failed.Ref();
    // A darker band keeps the reason and the score readable over a busy log.
    ui.Panel("FailedBand", &failed, {640, 350}, {1280, 190}, {0.0f, 0.0f, 0.0f, 0.6f});
    Object& message = ui.Label("FailedMessage", &failed, {640, 400}, {900, 80}, "", 44.0f);
    refs.failedMessage = message.Ref();
    refs.failedSummary = ui.Label("FailedSummary", &failed, {640, 342}, {1000, 40}, "", 24.0f).Ref();
    Object& tap = ui.Label("TapMessage", &failed, {640, 290}, {700, 50}, "点击屏幕返回标题  Tap to return", 28.0f);
    tap.AddComponent<TapMessage>();
    refs.tapMessage = tap.Ref();
    failed.SetActive(false);
}

}  // namespace crossing::scene
