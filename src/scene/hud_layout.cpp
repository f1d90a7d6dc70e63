#include "core/player_texts.h"
#include "core/scene_names.h"
#include "flow/buttons.h"
#include "flow/coach.h"
#include "flow/failed_advice.h"
#include "flow/first_run_hint.h"
#include "flow/game_controller.h"
#include "flow/grade_card.h"
#include "flow/level_start.h"
#include "flow/tap_message.h"
#include "flow/timer.h"
#include "platform/anim/animator.h"
#include "platform/anim/triggered_animation.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "scene/interface_parts.h"
#include "score/console.h"
#include "score/kill_gui.h"
#include "score/level_verdict.h"
#include "score/save_gui.h"
#include "score/tally_bar.h"
#include "signals/signal_control.h"
#include "signals/signal_switch_display.h"

namespace crossing::scene {

using platform::Object;

namespace {

// What tells the two score panels' layouts apart.
struct ScorePanelLayout {
    // Names for the created objects, except title, which is shown text. The root is also the
    // prefix of the caption names, which keeps them distinct: KillGUIPointsRow beside
    // SaveGUIPointsRow.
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
    // A pointer to member, so the same TallyBar code can read KPL for one panel and SPL for the
    // other.
    int SharedGameState::*levelPoints;
    int tally;
    // In the 1280 by 720 layout, with y growing upwards.
    glm::vec2 centre;
    glm::vec4 colour;
};

const ScorePanelLayout kKillPanel = {"KillGUI",
                                     texts::kKillPanel,
                                     "KillLevel",
                                     "KP",
                                     "KPL",
                                     "KillCount",
                                     "KillCountLevel",
                                     "Destroy",
                                     "DestroyLevel",
                                     "KillGUITotal",
                                     "QualifiedKill",
                                     "KillBar",
                                     &SharedGameState::KPL,
                                     kKillTally,
                                     {170, 615},
                                     {0.45f, 0.08f, 0.08f, 0.85f}};
const ScorePanelLayout kSavePanel = {"SaveGUI",
                                     texts::kSavePanel,
                                     "SaveLevel",
                                     "SP",
                                     "SPL",
                                     "SaveCount",
                                     "SaveCountLevel",
                                     "NoKill",
                                     "NoKillLevel",
                                     "SaveGUITotal",
                                     "QualifiedSave",
                                     "SaveBar",
                                     &SharedGameState::SPL,
                                     kSaveTally,
                                     {1110, 615},
                                     {0.06f, 0.3f, 0.45f, 0.85f}};

constexpr float kCaptionSize = 14.0f;
const glm::vec4 kCaptionColour(0.85f, 0.88f, 0.92f, 1.0f);
const glm::vec4 kLogBacking(0.0f, 0.0f, 0.0f, 0.93f);
// Room for a caption's lines at the smallest text, a phone's or a small window's: the name,
// the light (up to three lines at the blink) and what a hold does (two); upright, where the
// coaching lines leave the bottom to the switches, wider.
const glm::vec2 kSwitchSize(240, 195);
const glm::vec2 kUprightSwitchSize(300, 200);
// Two lines of a small window's smallest text.
const glm::vec2 kCoachSize(400, 72);
constexpr float kSwitchTextSize = 18.0f;
// Upright, the hint and the coaching lines sit this high over the bottom edge, over the log.
constexpr float kUprightHintHeight = 500.0f;

Object& Caption(UiBuilder& ui, const std::string& name, Object* parent, glm::vec2 centre, glm::vec2 size,
                const char* text) {
    Object& caption = ui.Label(name, parent, centre, size, text, kCaptionSize);
    caption.GetComponent<platform::Text>()->color = kCaptionColour;
    return caption;
}

// The level's points against the level's target or limit, under the panel's rows.
void BuildTallyBar(UiBuilder& ui, Object& panel, const ScorePanelLayout& l) {
    const glm::vec2 at = l.centre + glm::vec2(0, -70);
    // As tall as its caption at a phone's smallest text.
    Object& track = ui.Panel(l.bar, &panel, at, {296, 22}, {0.04f, 0.05f, 0.07f, 0.9f});
    Object& fill = ui.Panel(std::string(l.bar) + "Fill", &track, at, {0, 22}, {0.3f, 0.8f, 0.42f, 1.0f});
    Object& caption = Caption(ui, std::string(l.bar) + "Caption", &track, at, {296, 22}, "");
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
    // The boxes are wide enough for their captions at a phone's smallest text, which is
    // larger than these sizes on a dense screen; the captions are centred, so wide boxes that
    // meet leave their words apart.
    ui.Label(root + "Title", &panel, c + glm::vec2(-95, 68), {130, 28}, l.title, 20.0f);
    Caption(ui, root + "LevelCaption", &panel, c + glm::vec2(55, 68), {100, 24}, texts::kLevelCaption);
    ui.Label(l.level, &panel, c + glm::vec2(135, 68), {50, 28}, "", 20.0f);
    // Row captions on the left, level tallies beside them, game totals in the sub-panel the
    // button hides.
    Caption(ui, root + "LevelColumn", &panel, c + glm::vec2(0, 42), {112, 20}, texts::kLevelColumn);
    Caption(ui, root + "PointsRow", &panel, c + glm::vec2(-90, 16), {140, 30}, texts::kPointsRow);
    Caption(ui, root + "PeopleRow", &panel, c + glm::vec2(-90, -16), {140, 26}, texts::kPeopleRow);
    Caption(ui, root + "VehiclesRow", &panel, c + glm::vec2(-90, -44), {140, 26}, texts::kVehiclesRow);
    ui.Label(l.pointsLevel, &panel, c + glm::vec2(0, 16), {84, 30}, "", 26.0f);
    ui.Label(l.countLevel, &panel, c + glm::vec2(0, -16), {84, 26}, "", 20.0f);
    ui.Label(l.otherLevel, &panel, c + glm::vec2(0, -44), {84, 26}, "", 20.0f);
    Object& total = ui.Panel(l.total, &panel, c + glm::vec2(106, -2), {112, 110});
    Caption(ui, root + "GameColumn", &total, c + glm::vec2(106, 42), {124, 20}, texts::kGameColumn);
    ui.Label(l.points, &total, c + glm::vec2(106, 16), {96, 30}, "", 26.0f);
    ui.Label(l.count, &total, c + glm::vec2(106, -16), {96, 26}, "", 20.0f);
    ui.Label(l.other, &total, c + glm::vec2(106, -44), {96, 26}, "", 20.0f);
    BuildTallyBar(ui, panel, l);
    ui.Label(l.qualified, &panel, c + glm::vec2(0, -105), {200, 30}, texts::kQualified, 22.0f);
    return panel;
}

// The log's two sizes share the bottom between the switches. The large frame is made
// first, so its backing is drawn beneath the text, and it clips the text in either size.
// Between the switches on a 4:3 screen too, where 960 of the layout's width show; upright,
// above the switches and the keys' captions over them, as wide as the screen allows.
platform::ObjectRef BuildLog(UiBuilder& ui, Object& hud) {
    Object& large = ui.Panel("ConsoleLarge", &hud, {640, 250}, {440, 470}, kLogBacking);
    large.GetComponent<platform::Image>()->enabled = false;
    large.AddComponent<platform::Mask>();
    UiBuilder::Anchor(large, screen::kBottom);
    Object& small = ui.Panel("ConsoleNormal", &large, {640, 105}, {440, 180}, kLogBacking);
    small.AddComponent<platform::Mask>();
    Object& log = ui.Label("ConsoleText", &small, {640, 105}, {420, 170}, "", 18.0f);
    // Upright the large log stops under the buttons on the right.
    struct Upright {
        Object* part;
        float y;
        glm::vec2 size;
    };
    for (const Upright& u :
         {Upright{&large, 447, {600, 340}}, Upright{&small, 367, {600, 180}}, Upright{&log, 367, {580, 170}}}) {
        UiBuilder::Portrait(*u.part, {640, u.y}, screen::kBottom);
        UiBuilder::UprightSize(*u.part, u.size);
    }
    log.AddComponent<Console>();
    return log.Ref();
}

// Dims the scene under the panels while the game is paused.
platform::ObjectRef BuildPauseOverlay(UiBuilder& ui, Object& hud) {
    Object& overlay = ui.Panel("PauseOverlay", &hud, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 0.5f});
    // Upright, the caption stays clear of the large log.
    UiBuilder::Portrait(overlay, {640, 420}, screen::kCentre);
    ui.Label("PauseCaption", &overlay, {640, 360}, {600, 90}, texts::kPaused, 56.0f);
    return overlay.Ref();
}

// The switch shows its signal's light, the seconds left in the step, and when it is held.
void ShowSignalOnSwitch(Object& button, platform::ObjectRef crossroad, bool pedestrians) {
    button.GetComponent<platform::Text>()->fontSize = kSwitchTextSize;
    auto& display = button.AddComponent<SignalSwitchDisplay>();
    display.crossroad = crossroad;
    display.pedestrians = pedestrians;
}

// The coaching lines' three places: over the walkers' switch, over the vehicles' switch,
// and between them for a line about both, in the band above the log and the keys' captions;
// upright, all in the first-run hint's place over the log.
void BuildCoach(UiBuilder& ui, Object& hud, platform::ObjectRef crossroad, platform::ObjectRef hint) {
    struct Slot {
        const char* name;
        glm::vec2 centre;
        glm::vec2 anchor;
    };
    const Slot slots[] = {{"CoachWalk", {215, 296}, screen::kBottomLeft},
                          {"CoachTraffic", {960, 296}, screen::kBottomRight},
                          {"CoachBoth", {640, 296}, screen::kBottom}};
    auto& coach = hud.AddComponent<Coach>();
    coach.crossroad = crossroad;
    coach.firstRunHint = hint;
    for (std::size_t i = 0; i < coach.slots.size(); ++i) {
        Object& line = ui.Panel(slots[i].name, &hud, slots[i].centre, kCoachSize, {0.05f, 0.05f, 0.0f, 0.85f});
        line.AddComponent<platform::Text>("", 19.0f).color = {1.0f, 0.9f, 0.35f, 1.0f};
        UiBuilder::Anchor(line, slots[i].anchor);
        UiBuilder::Portrait(line, {640, kUprightHintHeight}, screen::kBottom);
        coach.slots[i] = line.Ref();
    }
}

}  // namespace

void BuildInGamePanel(UiBuilder& ui, InterfaceRefs& refs) {
    Object& hud = ui.Panel("InGamePanel", nullptr, {640, 360}, {1280, 720});
    refs.inGamePanel = hud.Ref();
    const platform::ObjectRef pauseOverlay = BuildPauseOverlay(ui, hud);

    // The panels hold to the top corners, upright too, with the targets and the clock
    // between them, or under them when upright.
    Object& kill = BuildScorePanel(ui, hud, kKillPanel);
    UiBuilder::Anchor(kill, screen::kTopLeft);
    kill.GetComponent<platform::Button>()->onClick.push_back(Call(kill.Ref(), &KillGUI::KillBtnPressed));
    kill.AddComponent<KillGUI>();
    refs.killGUI = kill.Ref();
    Object& save = BuildScorePanel(ui, hud, kSavePanel);
    UiBuilder::Anchor(save, screen::kTopRight);
    save.GetComponent<platform::Button>()->onClick.push_back(Call(save.Ref(), &SaveGUI::SaveBtnPressed));
    save.AddComponent<SaveGUI>();
    refs.saveGUI = save.Ref();

    Object& criteria = ui.Panel("Criteria", &hud, {630, 680}, {300, 60});
    UiBuilder::Anchor(criteria, screen::kTop);
    UiBuilder::Portrait(criteria, {640, 480}, screen::kTop);
    ui.Label("CriteriaSaveMsg", &criteria, {560, 695}, {200, 28}, "", 20.0f);
    ui.Label("CriteriaSave", &criteria, {700, 695}, {100, 28}, "", 20.0f);
    ui.Label("CriteriaKillMsg", &criteria, {560, 665}, {200, 28}, "", 20.0f);
    ui.Label("CriteriaKill", &criteria, {700, 665}, {100, 28}, "", 20.0f);

    Object& timer = ui.Label("Timer", &hud, {640, 615}, {160, 50}, "", 40.0f);
    UiBuilder::Anchor(timer, screen::kTop);
    UiBuilder::Portrait(timer, {640, 415}, screen::kTop);
    timer.AddComponent<Timer>();
    refs.timerText = timer.Ref();

    // Tall enough for the plate drawn behind its line; upright, narrower, clear of the buttons
    // on the right.
    Object& banner = ui.Label("LevelStart", &hud, {640, 408}, {600, 96}, "", 64.0f);
    UiBuilder::Portrait(banner, {640, 408}, screen::kCentre);
    UiBuilder::UprightSize(banner, {480, 96});
    banner.AddComponent<platform::Animator>();
    banner.AddComponent<platform::TriggeredAnimation>("start", 2.0f, "BrinkOff");
    banner.AddComponent<LevelStart>();
    refs.levelStart = banner.Ref();

    // A won level's grade, for a few seconds between the clock and the banner; it takes
    // no input.
    Object& grade = ui.Panel("GradeCard", &hud, {640, 521}, {480, 124}, {0.02f, 0.03f, 0.06f, 0.86f});
    grade.AddComponent<platform::Text>("", 20.0f);
    UiBuilder::Portrait(grade, {640, 570}, screen::kCentre);
    grade.AddComponent<GradeCard>();

    refs.console = BuildLog(ui, hud);

    // A finger's reach apart on a landscape phone, and clear of the save panel above; a
    // little larger upright, where a layout pixel is smaller.
    Object& column = ui.Panel("HudButtons", &hud, {1220, 378}, {96, 246});
    UiBuilder::Anchor(column, screen::kRight);
    UiBuilder::Portrait(column, {1220, 470}, screen::kRight, 1.07f);
    auto& consoleButton = ui.MakeButton("ConsoleButton", &column, {1220, 475}, {96, 52}, texts::kLogButton);
    auto& pause = ui.MakeButton("PauseButton", &column, {1220, 378}, {96, 52}, texts::kPauseButton);
    auto& play = ui.MakeButton("PlayButton", &column, {1220, 378}, {96, 52}, texts::kPlayButton);
    auto& config = ui.MakeButton("ConfigButton", &column, {1220, 281}, {96, 52}, texts::kSettingsButton);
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
    // Wide and tall enough for their three lines: the name, the light, what a hold does.
    auto& pedestrians = ui.MakeButton("PedestrianSwitch", &hud, {130, 107.5f}, kSwitchSize, texts::kPedestrianSwitch);
    UiBuilder::Anchor(pedestrians.GetObject(), screen::kBottomLeft);
    UiBuilder::Portrait(pedestrians.GetObject(), {160, 110}, screen::kBottomLeft);
    UiBuilder::UprightSize(pedestrians.GetObject(), kUprightSwitchSize);
    pedestrians.key = "Z";
    pedestrians.onPress.push_back(Call(crossroad, &SignalControl::ForcePedestrianSignalOn));
    pedestrians.onRelease.push_back(Call(crossroad, &SignalControl::ForcePedestrianSignalOff));
    auto& vehicles = ui.MakeButton("VehicleSwitch", &hud, {1150, 107.5f}, kSwitchSize, texts::kVehicleSwitch);
    UiBuilder::Anchor(vehicles.GetObject(), screen::kBottomRight);
    UiBuilder::Portrait(vehicles.GetObject(), {1120, 110}, screen::kBottomRight);
    UiBuilder::UprightSize(vehicles.GetObject(), kUprightSwitchSize);
    vehicles.key = "X";
    vehicles.onPress.push_back(Call(crossroad, &SignalControl::ForceVehicleSignalOn));
    vehicles.onRelease.push_back(Call(crossroad, &SignalControl::ForceVehicleSignalOff));

    // A new player's hint above the log, between the switches and their keys' captions, in
    // two lines where the text is large for the screen; the first hold of either switch ends it.
    Object& hint = ui.Panel("FirstRunHint", &hud, {640, 241}, {760, 72}, {0.0f, 0.0f, 0.0f, 0.75f});
    hint.AddComponent<platform::Text>(texts::kFirstRunHint, 20.0f);
    UiBuilder::Anchor(hint, screen::kBottom);
    // Upright its two halves take a line each.
    UiBuilder::Portrait(hint, {640, kUprightHintHeight / 0.7f}, screen::kBottom, 0.7f);
    UiBuilder::UprightSize(hint, {1000, 90});
    hint.AddComponent<FirstRunHint>();
    for (platform::Button* held : {&pedestrians, &vehicles})
        held->onPress.push_back(Call(hint.Ref(), &FirstRunHint::Dismiss));
    BuildCoach(ui, hud, crossroad, hint.Ref());
    ShowSignalOnSwitch(pedestrians.GetObject(), crossroad, true);
    ShowSignalOnSwitch(vehicles.GetObject(), crossroad, false);
}

void BuildFailedPanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs) {
    Object& failed = ui.Card("FailedPanel", nullptr, {640, 360}, {1280, 720}, {0.0f, 0.0f, 0.0f, 0.55f});
    UiBuilder::Portrait(failed, {640, 360}, screen::kCentre, 0.78f);
    auto& press = failed.AddComponent<platform::Button>();
    press.onClick.push_back(Call(gameController, &GameController::Reset));
    refs.failedPanel = failed.Ref();
    // A darker band keeps the reason and the score readable over a busy log.
    ui.Panel("FailedBand", &failed, {640, 350}, {1280, 190}, {0.0f, 0.0f, 0.0f, 0.6f});
    Object& message = ui.Label("FailedMessage", &failed, {640, 405}, {900, 80}, "", 44.0f);
    refs.failedMessage = message.Ref();
    refs.failedSummary = ui.Label("FailedSummary", &failed, {640, 352}, {1000, 40}, "", 24.0f).Ref();
    // What would have won the level, in one line.
    ui.Label("FailedAdvice", &failed, {640, 312}, {1000, 36}, "", 22.0f).AddComponent<FailedAdviceLine>();
    Object& tap = ui.Label("TapMessage", &failed, {640, 272}, {700, 44}, texts::kTapToReturn, 28.0f);
    tap.AddComponent<TapMessage>();
    refs.tapMessage = tap.Ref();
    failed.SetActive(false);
}

}  // namespace crossing::scene
