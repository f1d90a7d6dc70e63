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
#include "signals/signal_control.h"
#include "signals/signal_switch_display.h"
#include "scene/interface_parts.h"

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
    glm::vec2 centre;
    glm::vec4 colour;
};

constexpr ScorePanelLayout kKillPanel = {"KillGUI", "杀人 Kill", "KillLevel", "KP", "KPL", "KillCount",
                                         "KillCountLevel", "Destroy", "DestroyLevel", "KillGUITotal", "QualifiedKill",
                                         {170, 625}, {0.45f, 0.08f, 0.08f, 0.85f}};
constexpr ScorePanelLayout kSavePanel = {"SaveGUI", "救人 Save", "SaveLevel", "SP", "SPL", "SaveCount",
                                         "SaveCountLevel", "NoKill", "NoKillLevel", "SaveGUITotal", "QualifiedSave",
                                         {1110, 625}, {0.06f, 0.3f, 0.45f, 0.85f}};

Object& BuildScorePanel(UiBuilder& ui, Object& parent, const ScorePanelLayout& l) {
    const glm::vec2 c = l.centre;
    Object& panel = ui.Panel(l.root, &parent, c, {320, 160}, l.colour);
    panel.AddComponent<platform::Button>();
    ui.Label(std::string(l.root) + "Title", &panel, c + glm::vec2(-80, 58), {150, 28}, l.title, 20.0f);
    ui.Label(l.level, &panel, c + glm::vec2(100, 58), {80, 28}, "", 20.0f);
    // Level tallies on the left, game totals in the sub-panel the button hides.
    ui.Label(l.pointsLevel, &panel, c + glm::vec2(-80, 20), {120, 30}, "", 26.0f);
    ui.Label(l.countLevel, &panel, c + glm::vec2(-80, -15), {120, 26}, "", 20.0f);
    ui.Label(l.otherLevel, &panel, c + glm::vec2(-80, -45), {120, 26}, "", 20.0f);
    Object& total = ui.Panel(l.total, &panel, c + glm::vec2(80, -12), {140, 110});
    ui.Label(l.points, &total, c + glm::vec2(80, 20), {120, 30}, "", 26.0f);
    ui.Label(l.count, &total, c + glm::vec2(80, -15), {120, 26}, "", 20.0f);
    ui.Label(l.other, &total, c + glm::vec2(80, -45), {120, 26}, "", 20.0f);
    ui.Label(l.qualified, &panel, c + glm::vec2(0, -95), {200, 30}, "<color=yellow>达成 Qualified</color>", 22.0f);
    return panel;
}

// The switch shows its signal's light, the seconds left in the step, and when it is held.
void ShowSignalOnSwitch(Object& button, platform::ObjectRef crossroad, bool pedestrians) {
    auto& display = button.AddComponent<SignalSwitchDisplay>();
    display.crossroad = crossroad;
    display.pedestrians = pedestrians;
}

}  // namespace

void BuildInGamePanel(UiBuilder& ui, InterfaceRefs& refs) {
    Object& hud = ui.Panel("InGamePanel", nullptr, {640, 360}, {1280, 720});
    refs.inGamePanel = hud.Ref();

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

    Object& small = ui.Panel("ConsoleNormal", &hud, {330, 105}, {620, 180}, {0.0f, 0.0f, 0.0f, 0.45f});
    small.AddComponent<platform::Mask>();
    Object& log = ui.Label("ConsoleText", &small, {330, 105}, {600, 170}, "", 18.0f);
    log.AddComponent<Console>();
    refs.console = log.Ref();
    Object& large = ui.Panel("ConsoleLarge", &hud, {330, 250}, {620, 470}, {0.0f, 0.0f, 0.0f, 0.6f});
    large.GetComponent<platform::Image>()->enabled = false;

    auto& consoleButton = ui.MakeButton("ConsoleButton", &hud, {1220, 520}, {96, 48}, "日志");
    auto& pause = ui.MakeButton("PauseButton", &hud, {1220, 460}, {96, 48}, "暂停");
    auto& play = ui.MakeButton("PlayButton", &hud, {1220, 460}, {96, 48}, "继续");
    auto& config = ui.MakeButton("ConfigButton", &hud, {1220, 400}, {96, 48}, "设置");
    hud.AddComponent<Buttons>();
    const platform::ObjectRef self = hud.Ref();
    consoleButton.onClick.push_back(Call(self, &Buttons::ConsoleBtnPressed));
    pause.onClick.push_back(Call(self, &Buttons::PauseBtnPressed));
    play.onClick.push_back(Call(self, &Buttons::PlayBtnPressed));
    config.onClick.push_back(Call(self, &Buttons::ConfigBtnPressed));

    // The two held switches, one under each thumb: the log fills the bottom left, so the
    // pedestrians' switch sits just above it. The junction is built before the interface.
    platform::ObjectRef crossroad;
    if (Object* o = hud.GetScene().Find(names::kCrossroad)) crossroad = o->Ref();
    auto& pedestrians = ui.MakeButton("PedestrianSwitch", &hud, {95, 265}, {150, 110}, "行人 Walk");
    pedestrians.key = "Z";
    pedestrians.onPress.push_back(Call(crossroad, &SignalControl::ForcePedestrianSignalOn));
    pedestrians.onRelease.push_back(Call(crossroad, &SignalControl::ForcePedestrianSignalOff));
    auto& vehicles = ui.MakeButton("VehicleSwitch", &hud, {1185, 75}, {150, 110}, "车辆 Traffic");
    vehicles.key = "X";
    vehicles.onPress.push_back(Call(crossroad, &SignalControl::ForceVehicleSignalOn));
    vehicles.onRelease.push_back(Call(crossroad, &SignalControl::ForceVehicleSignalOff));
    ShowSignalOnSwitch(pedestrians.GetObject(), crossroad, true);
    ShowSignalOnSwitch(vehicles.GetObject(), crossroad, false);
}

void BuildFailedPanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs) {
    Object& failed = ui.Panel("FailedPanel", nullptr, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 0.55f});
    auto& press = failed.AddComponent<platform::Button>();
    press.onClick.push_back(Call(gameController, &GameController::Reset));
    refs.failedPanel = failed.Ref();
    Object& message = ui.Label("FailedMessage", &failed, {640, 400}, {900, 80}, "", 44.0f);
    refs.failedMessage = message.Ref();
    Object& tap = ui.Label("TapMessage", &failed, {640, 290}, {700, 50}, "点击屏幕返回标题  Tap to return", 28.0f);
    tap.AddComponent<TapMessage>();
    refs.tapMessage = tap.Ref();
    failed.SetActive(false);
}

}  // namespace crossing::scene
