#include "platform/app/script_console.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/app/frame_loop.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/scene.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "score/console.h"
#include "signals/signal_control.h"
#include "signals/signal_trigger.h"

namespace crossing::platform {

namespace {

using Json = ScriptConsole::Json;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A leading '+' is allowed; from_chars refuses it.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

std::optional<int> WholeNumber(std::string_view text) {
    text = WithoutPlus(text);
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Finite numbers only: "nan" and "inf" stay words.
std::optional<float> Number(std::string_view text) {
    text = WithoutPlus(text);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

Argument ParseArgument(std::string_view text) {
    if (auto whole = WholeNumber(text)) return *whole;
    if (auto number = Number(text)) return *number;
    return std::string(text);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What a handler answers when the words do not fit its command; RunLine adds the usage.
constexpr const char* kUsage = "usage";

std::string NotANumber(std::string_view text, std::string_view usage) {
    return Quoted(text) + " is not a number (usage: " + std::string(usage) + ")";
}

std::string NotAWholeNumber(std::string_view text, std::string_view usage) {
    return Quoted(text) + " is not a whole number (usage: " + std::string(usage) + ")";
}

std::string Refused(const Object& object) {
    return object.name + " does not accept input (hidden or not interactable)";
}

const char* StateName(GameState state) {
    switch (state) {
        case GameState::TITLE: return "TITLE";
        case GameState::PLAYING: return "PLAYING";
        case GameState::TIMEOUT: return "TIMEOUT";
        case GameState::CLEAR: return "CLEAR";
        case GameState::GAMEOVER: return "GAMEOVER";
    }
    return "UNKNOWN";
}

Json StateJson(const SharedGameState& s) {
    Json j;
    j["state"] = StateName(s.state);
    j["level"] = s.level;
    j["fakeLevel"] = s.fakeLevel;
    j["neutralLevel"] = s.neutralLevel;
    j["goodAchieved"] = s.goodAchieved;
    j["evilAchieved"] = s.evilAchieved;
    j["KC"] = s.KC;
    j["KCL"] = s.KCL;
    j["SC"] = s.SC;
    j["SCL"] = s.SCL;
    j["KP"] = s.KP;
    j["KPL"] = s.KPL;
    j["SP"] = s.SP;
    j["SPL"] = s.SPL;
    j["DE"] = s.DE;
    j["DEL"] = s.DEL;
    j["NK"] = s.NK;
    j["NKL"] = s.NKL;
    j["gameMode"] = s.gameMode;
    j["soundOn"] = s.soundOn;
    j["bgmNumber"] = s.bgmNumber;
    j["leftTraffic"] = s.leftTraffic;
    j["graphicsQuality"] = s.graphicsQuality;
    j["qualified"] = s.qualified;
    j["waiting"] = s.waiting;
    j["ragDollOn"] = s.ragDollOn;
    j["rotateTiresOn"] = s.rotateTiresOn;
    j["autoCameraOn"] = s.autoCameraOn;
    j["ambientOn"] = s.ambientOn;
    j["gameTimer"] = ScriptConsole::JsonNumber(s.gameTimer);
    j["volume2DSE"] = ScriptConsole::JsonNumber(s.volume2DSE);
    j["volume3DSE"] = ScriptConsole::JsonNumber(s.volume3DSE);
    j["volumeBGM"] = ScriptConsole::JsonNumber(s.volumeBGM);
    return j;
}

}  // namespace

ScriptConsole::ScriptConsole(Scene& scene, FrameLoop& loop, std::ostream& out)
    : scene_(scene), loop_(loop), out_(out) {}

double ScriptConsole::JsonNumber(float value) {
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return shortest;
}

const std::map<std::string_view, ScriptConsole::Command>& ScriptConsole::Commands() {
    static const std::map<std::string_view, Command> commands{
        {"frames", {&ScriptConsole::Frames, "frames N"}},
        {"wait", {&ScriptConsole::WaitSeconds, "wait S"}},
        {"dt", {&ScriptConsole::FrameTimeCommand, "dt S"}},
        {"click", {&ScriptConsole::Click, "click NAME"}},
        {"hold", {&ScriptConsole::Hold, "hold NAME"}},
        {"release", {&ScriptConsole::Release, "release NAME"}},
        {"set", {&ScriptConsole::Set, "set NAME VALUE"}},
        {"send", {&ScriptConsole::Send, "send NAME OPERATION [ARG]"}},
        {"pointer", {&ScriptConsole::Pointer, "pointer down X Y | pointer move X Y | pointer up [X Y]"}},
        {"touch", {&ScriptConsole::TouchCommand, "touch ID down X Y | touch ID move X Y | touch ID up [X Y]"}},
        {"wheel", {&ScriptConsole::Wheel, "wheel D"}},
        {"key", {&ScriptConsole::Key, "key NAME"}},
        {"spawn", {&ScriptConsole::Spawn, "spawn TEMPLATE X Y Z [YAW]"}},
        {"state", {&ScriptConsole::State, "state"}},
        {"signal", {&ScriptConsole::Signal, "signal"}},
        {"log", {&ScriptConsole::Log, "log"}},
        {"text", {&ScriptConsole::TextQuery, "text NAME"}},
        {"prefs", {&ScriptConsole::Prefs, "prefs"}},
        {"objects", {&ScriptConsole::ObjectsWithTag, "objects TAG"}},
        {"count", {&ScriptConsole::Count, "count TAG"}},
    };
    return commands;
}

int ScriptConsole::Run(std::istream& in) {
    std::string line;
    int number = 0;
    while (!scene_.QuitRequested() && std::getline(in, line)) RunLine(line, ++number);
    return anyFailed_ ? 1 : 0;
}

bool ScriptConsole::RunLine(std::string_view raw, int number) {
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    Line line{raw, {}};
    for (std::size_t i = 0; i < raw.size();) {
        if (IsBlank(raw[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < raw.size() && !IsBlank(raw[end])) ++end;
        line.words.push_back({raw.substr(i, end - i), end});
        i = end;
    }
    if (line.words.empty() || line.Arg(0).front() == '#') return true;

    std::string error;
    auto found = Commands().find(line.Arg(0));
    if (found == Commands().end()) {
        error = "unknown command " + Quoted(line.Arg(0)) + "; the commands are";
        for (const auto& [name, command] : Commands()) error += " " + std::string(name);
    } else {
        // send takes its argument verbatim, "#" included; elsewhere a word starting with "#" ends the line.
        if (found->first != "send")
            for (std::size_t i = 1; i < line.words.size(); ++i)
                if (line.Arg(i).front() == '#') {
                    line.words.resize(i);
                    break;
                }
        error = (this->*found->second.run)(line);
        if (error == kUsage) error = std::string("usage: ") + found->second.usage;
    }
    if (error.empty()) return true;
    anyFailed_ = true;
    Json report;
    report["error"] = error;
    report["line"] = number;
    Print(report);
    return false;
}

void ScriptConsole::RunFrame() { loop_.RunFrame(frameTime_); }

void ScriptConsole::Print(const Json& json) {
    out_ << json.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

Object* ScriptConsole::Named(std::string_view name, std::string& error) const {
    Object* object = scene_.Find(name);
    if (object == nullptr) error = "no object named " + Quoted(name);
    return object;
}

std::string ScriptConsole::Frames(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto count = WholeNumber(line.Arg(1));
    if (!count) return NotAWholeNumber(line.Arg(1), "frames N");
    if (*count < 0) return "frames needs 0 or more frames, not " + std::string(line.Arg(1));
    for (int i = 0; i < *count && !scene_.QuitRequested(); ++i) RunFrame();
    return "";
}

std::string ScriptConsole::WaitSeconds(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto seconds = Number(line.Arg(1));
    if (!seconds) return NotANumber(line.Arg(1), "wait S");
    if (*seconds < 0.0f) return "wait needs 0 or more seconds, not " + std::string(line.Arg(1));
    // The tolerance keeps frames that add up to S exactly from running one more.
    for (double run = 0.0; run < *seconds - 1e-6 && !scene_.QuitRequested(); run += frameTime_) RunFrame();
    return "";
}

std::string ScriptConsole::FrameTimeCommand(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto seconds = Number(line.Arg(1));
    if (!seconds) return NotANumber(line.Arg(1), "dt S");
    if (*seconds <= 0.0f) return "dt needs a frame time above 0 seconds, not " + std::string(line.Arg(1));
    frameTime_ = *seconds;
    return "";
}

std::string ScriptConsole::Click(const Line& line) {
    if (line.Count() != 2) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    if (auto* button = object->GetComponent<Button>()) {
        if (!button->AcceptsInput()) return Refused(*object);
        button->Press();
        button->Release(true);
        return "";
    }
    if (auto* toggle = object->GetComponent<Toggle>()) {
        if (!toggle->AcceptsInput()) return Refused(*object);
        toggle->UserSet(!toggle->IsOn());
        return "";
    }
    return object->name + " has no button or toggle to click";
}

std::string ScriptConsole::Hold(const Line& line) {
    if (line.Count() != 2) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    auto* button = object->GetComponent<Button>();
    if (button == nullptr) return object->name + " has no button to hold";
    if (!button->AcceptsInput()) return Refused(*object);
    if (button->Held()) return object->name + " is already held";
    button->Press();
    return "";
}

std::string ScriptConsole::Release(const Line& line) {
    if (line.Count() != 2) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    auto* button = object->GetComponent<Button>();
    if (button == nullptr) return object->name + " has no button to release";
    if (!button->Held()) return object->name + " is not held; hold it first";
    // A finger lifts wherever it is: a control hidden meanwhile still lets go, without a click.
    button->Release(button->AcceptsInput());
    return "";
}

std::string ScriptConsole::Set(const Line& line) {
    if (line.Count() != 3) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    const std::string_view value = line.Arg(2);
    if (auto* slider = object->GetComponent<Slider>()) {
        auto number = Number(value);
        if (!number) return NotANumber(value, "set NAME VALUE");
        if (!slider->AcceptsInput()) return Refused(*object);
        slider->UserSet(*number);
        return "";
    }
    if (auto* toggle = object->GetComponent<Toggle>()) {
        if (value != "on" && value != "off") return "a toggle is set on or off, not " + Quoted(value);
        if (!toggle->AcceptsInput()) return Refused(*object);
        toggle->UserSet(value == "on");
        return "";
    }
    return object->name + " has no slider or toggle to set";
}

std::string ScriptConsole::Send(const Line& line) {
    if (line.Count() < 3) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    // The argument is the rest of the line after one blank, trailing blanks kept.
    Argument argument;
    const std::size_t afterOperation = line.words[2].end;
    if (afterOperation + 1 < line.raw.size()) argument = ParseArgument(line.raw.substr(afterOperation + 1));
    const std::string operation(line.Arg(2));
    std::string problem;
    const int receivers = scene_.Send(*object, operation, argument, &problem);
    if (!problem.empty()) return problem;
    if (receivers == 0) return object->name + " has no operation " + operation;
    return "";
}

void ScriptConsole::Queue(InputEvent::Kind kind, glm::vec2 at, int finger) {
    InputEvent event;
    event.kind = kind;
    event.position = at;
    event.fingerId = finger;
    scene_.Shared<Input>().Queue(event);
}

std::string ScriptConsole::Pointer(const Line& line) {
    if (line.Count() < 2) return kUsage;
    const std::string_view action = line.Arg(1);
    glm::vec2 at = pointerAt_;
    if (line.Count() == 4) {
        auto x = Number(line.Arg(2));
        auto y = Number(line.Arg(3));
        const std::string usage = "pointer " + std::string(action) + " X Y";
        if (!x) return NotANumber(line.Arg(2), usage);
        if (!y) return NotANumber(line.Arg(3), usage);
        at = {*x, *y};
    } else if (line.Count() != 2 || action != "up") {
        return kUsage;
    }
    using Kind = InputEvent::Kind;
    if (action == "down") Queue(Kind::PointerDown, at);
    else if (action == "move") Queue(Kind::PointerMove, at);
    else if (action == "up") Queue(Kind::PointerUp, at);
    else return kUsage;
    pointerAt_ = at;
    return "";
}

std::string ScriptConsole::TouchCommand(const Line& line) {
    if (line.Count() < 3) return kUsage;
    auto finger = WholeNumber(line.Arg(1));
    if (!finger) return NotAWholeNumber(line.Arg(1), "touch ID down X Y, ID a whole number");
    const std::string_view action = line.Arg(2);
    glm::vec2 at = fingerAt_.count(*finger) != 0 ? fingerAt_[*finger] : glm::vec2(0.0f);
    if (line.Count() == 5) {
        auto x = Number(line.Arg(3));
        auto y = Number(line.Arg(4));
        const std::string usage = "touch ID " + std::string(action) + " X Y";
        if (!x) return NotANumber(line.Arg(3), usage);
        if (!y) return NotANumber(line.Arg(4), usage);
        at = {*x, *y};
    } else if (line.Count() != 3 || action != "up") {
        return kUsage;
    }
    using Kind = InputEvent::Kind;
    if (action == "down") Queue(Kind::TouchDown, at, *finger);
    else if (action == "move") Queue(Kind::TouchMove, at, *finger);
    else if (action == "up") Queue(Kind::TouchUp, at, *finger);
    else return kUsage;
    if (action == "up") fingerAt_.erase(*finger);
    else fingerAt_[*finger] = at;
    return "";
}

std::string ScriptConsole::Wheel(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto delta = Number(line.Arg(1));
    if (!delta) return NotANumber(line.Arg(1), "wheel D");
    InputEvent event;
    event.kind = InputEvent::Kind::Wheel;
    event.wheel = *delta;
    scene_.Shared<Input>().Queue(event);
    return "";
}

std::string ScriptConsole::Key(const Line& line) {
    if (line.Count() != 2) return kUsage;
    scene_.Shared<Input>().QueueKeyPress(std::string(line.Arg(1)));
    return "";
}

std::string ScriptConsole::Spawn(const Line& line) {
    if (line.Count() != 5 && line.Count() != 6) return kUsage;
    const std::string name(line.Arg(1));
    if (!scene_.HasTemplate(name)) {
        std::string known;
        for (const std::string& t : scene_.TemplateNames()) known += (known.empty() ? "" : " ") + t;
        if (known.empty()) return "no template named " + Quoted(name) + "; this scene has no templates";
        return "no template named " + Quoted(name) + "; the templates are " + known;
    }
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 2; i < line.Count(); ++i) {
        auto number = Number(line.Arg(i));
        if (!number) return NotANumber(line.Arg(i), "spawn TEMPLATE X Y Z [YAW], YAW in degrees about y");
        values[i - 2] = *number;
    }
    const glm::quat facing = glm::angleAxis(glm::radians(values[3]), glm::vec3(0.0f, 1.0f, 0.0f));
    Object& copy = scene_.Instantiate(name, {values[0], values[1], values[2]}, facing);
    // Named as a spawner names its copies: after the template, without the suffix.
    copy.name = name;
    return "";
}

std::string ScriptConsole::Signal(const Line& line) {
    if (line.Count() != 1) return kUsage;
    std::string error;
    Object* crossroad = Named(names::kCrossroad, error);
    if (crossroad == nullptr) return error;
    const auto* control = crossroad->GetComponent<SignalControl>();
    if (control == nullptr) return crossroad->name + " has no signal controller";
    Json j;
    j["state"] = control->state;
    j["pedeMode"] = control->pedeMode;
    j["vehicleMode"] = control->vehicleMode;
    j["timer"] = JsonNumber(control->timer);
    for (const char* guardName : {names::kSignalForPedestrian1, names::kSignalForPedestrian2}) {
        Object* holder = Named(guardName, error);
        if (holder == nullptr) return error;
        const auto* guard = holder->GetComponent<SignalTrigger>();
        if (guard == nullptr) return holder->name + " has no crossing guard";
        Json waiting = Json::array();
        for (const ObjectRef& entry : guard->inTrigger)
            if (const Object* pedestrian = entry.Get()) waiting.push_back(pedestrian->name);
        j[guardName] = std::move(waiting);
    }
    Print(j);
    return "";
}

std::string ScriptConsole::State(const Line& line) {
    if (line.Count() != 1) return kUsage;
    Print(StateJson(scene_.Shared<SharedGameState>()));
    return "";
}

std::string ScriptConsole::Log(const Line& line) {
    if (line.Count() != 1) return kUsage;
    std::string error;
    Object* object = Named(names::kConsoleText, error);
    if (object == nullptr) return error;
    const auto* console = object->GetComponent<Console>();
    if (console == nullptr) return object->name + " has no message log";
    const auto* display = object->GetComponent<Text>();
    if (display == nullptr) return object->name + " has no text display";
    Json j;
    j["log"] = console->text;
    j["display"] = display->text;
    j["shown"] = display->enabled && object->ActiveInHierarchy();
    Print(j);
    return "";
}

std::string ScriptConsole::TextQuery(const Line& line) {
    if (line.Count() != 2) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    const auto* display = object->GetComponent<Text>();
    if (display == nullptr) return object->name + " has no text display";
    Json j;
    j["name"] = object->name;
    j["text"] = display->text;
    j["visible"] = display->enabled && object->ActiveInHierarchy();
    Print(j);
    return "";
}

std::string ScriptConsole::Prefs(const Line& line) {
    if (line.Count() != 1) return kUsage;
    if (!scene_.Has<PreferenceStore>()) return "this scene has no preference store";
    Json j = Json::object();
    for (const auto& [key, value] : scene_.Shared<PreferenceStore>().All()) {
        if (const int* whole = std::get_if<int>(&value)) j[key] = *whole;
        else j[key] = JsonNumber(std::get<float>(value));
    }
    Print(j);
    return "";
}

std::string ScriptConsole::ObjectsWithTag(const Line& line) {
    if (line.Count() != 2) return kUsage;
    Json list = Json::array();
    for (const Object* object : scene_.FindAllWithTag(line.Arg(1))) {
        const glm::vec3 p = object->transform.Position();
        Json entry;
        entry["name"] = object->name;
        entry["position"] = Json::array({JsonNumber(p.x), JsonNumber(p.y), JsonNumber(p.z)});
        entry["active"] = object->ActiveInHierarchy();
        for (const auto& write : fieldWriters_) write(*object, entry);
        list.push_back(std::move(entry));
    }
    Print(list);
    return "";
}

std::string ScriptConsole::Count(const Line& line) {
    if (line.Count() != 2) return kUsage;
    Json j;
    j["tag"] = std::string(line.Arg(1));
    j["count"] = scene_.FindAllWithTag(line.Arg(1)).size();
    Print(j);
    return "";
}

}  // namespace crossing::platform
