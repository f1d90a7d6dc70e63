/*
 * Reads text lines, runs each as a command on a scene and prints the answers as single lines of
 * JSON. Run takes lines through RunNextLine to RunLine, which splits a line into words, finds the
 * command by its first word and calls its handler; a non-empty string from the handler becomes a
 * printed error and marks the whole run as failed. The pointer, touch, wheel and key commands only
 * queue input, and frames and wait are what run the game on. The frame time and the last pointer
 * and finger positions carry over from line to line.
 */
#include "platform/app/script_console.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/app/frame_loop.h"
#include "platform/app/stop_signals.h"
#include "platform/physics/drawn_pose.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/scene.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace crossing::platform {

namespace {

using Json = ScriptConsole::Json;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A leading '+' is allowed; from_chars refuses it.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" and "++5" keep their plus and so fail to parse. Without the
    // check of the second character "+-5" would be read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

// The whole word must be a number that fits an int: "12" gives 12, while "12x" and "1.5" stop
// before the end and 3000000000 is out of range, so all three give nothing.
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
    const auto value = ReadFloat(WithoutPlus(text));
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// The order decides the type the receiver gets: "3" becomes an int, "3.5" a float and "open" a
// string. A whole number too large for an int is tried as a float next.
Argument ParseArgument(std::string_view text) {
    if (auto whole = WholeNumber(text)) return *whole;
    if (auto number = Number(text)) return *number;
    return std::string(text);
}

// Words echoed in errors are cut here, so a huge word cannot flood the output.
constexpr std::size_t kLongestEcho = 200;
// A line longer than this is refused whole: nothing a script does needs it.
constexpr std::size_t kLongestLine = 1 << 20;
// frames and wait run at most a day of game time, so a typo cannot run for ever.
constexpr double kLongestRun = 24.0 * 60.0 * 60.0;

// The cut counts bytes, so it can split a UTF-8 character; Print replaces the broken bytes when it
// writes the message.
std::string Echo(std::string_view text) {
    if (text.size() <= kLongestEcho) return std::string(text);
    return std::string(text.substr(0, kLongestEcho)) + "...";
}

// Quotes inside the text are not escaped here, because the JSON dump in Print escapes the whole
// message.
std::string Quoted(std::string_view text) { return "\"" + Echo(text) + "\""; }

std::string NotANumber(std::string_view text, std::string_view usage) {
    return Quoted(text) + " is not a number (usage: " + std::string(usage) + ")";
}

std::string NotAWholeNumber(std::string_view text, std::string_view usage) {
    return Quoted(text) + " is not a whole number (usage: " + std::string(usage) + ")";
}

Json Vector(glm::vec3 v) {
    using Console = ScriptConsole;
    return Json::array({Console::JsonNumber(v.x), Console::JsonNumber(v.y), Console::JsonNumber(v.z)});
}

// Click, Hold and Set answer this before they touch the widget, so a script cannot operate a
// control that refuses a person.
std::string Refused(const Object& object) {
    return object.name + " does not accept input (hidden or not interactable)";
}

}  // namespace

// The console keeps references only, so scene, loop and stream must outlive it. The built-in
// commands go in first, which lets a program replace one by adding its own under the same name.
ScriptConsole::ScriptConsole(Scene& scene, FrameLoop& loop, std::ostream& out) : scene_(scene), loop_(loop), out_(out) {
    AddBuiltIns();
}

// Goes through text on purpose: 0.1f widened straight to a double would print as
// 0.10000000149011612, while its shortest text "0.1" read as a double prints as 0.1.
double ScriptConsole::JsonNumber(float value) { return *ReadDouble(ShortestText(value)); }

void ScriptConsole::AddBuiltIns() {
    struct BuiltIn {
        const char* name;
        const char* usage;
        Member run;
    };
    // A new command needs a row here and a member function of the Member shape. The usage text is
    // what RunLine prints when the handler answers kUsage.
    static constexpr BuiltIn kBuiltIns[] = {
        {"frames", "frames N", &ScriptConsole::Frames},
        {"wait", "wait S", &ScriptConsole::WaitSeconds},
        {"dt", "dt S", &ScriptConsole::FrameTimeCommand},
        {"click", "click NAME", &ScriptConsole::Click},
        {"hold", "hold NAME", &ScriptConsole::Hold},
        {"release", "release NAME", &ScriptConsole::Release},
        {"set", "set NAME VALUE", &ScriptConsole::Set},
        {"send", "send NAME OPERATION [ARG]", &ScriptConsole::Send},
        {"pointer", "pointer down X Y | pointer move X Y | pointer up [X Y]", &ScriptConsole::Pointer},
        {"touch", "touch ID down X Y | touch ID move X Y | touch ID up [X Y]", &ScriptConsole::TouchCommand},
        {"wheel", "wheel D", &ScriptConsole::Wheel},
        {"key", "key NAME", &ScriptConsole::Key},
        {"spawn", "spawn TEMPLATE X Y Z [YAW]", &ScriptConsole::Spawn},
        {"text", "text NAME", &ScriptConsole::TextQuery},
        {"box", "box NAME", &ScriptConsole::BoxQuery},
        {"sizes", "sizes", &ScriptConsole::SizesQuery},
        {"prefs", "prefs", &ScriptConsole::Prefs},
        {"objects", "objects TAG", &ScriptConsole::ObjectsWithTag},
        {"drawn", "drawn TAG", &ScriptConsole::DrawnWithTag},
        {"count", "count TAG", &ScriptConsole::Count},
    };
    for (const BuiltIn& command : kBuiltIns) {
        const Member run = command.run;
        // send takes its argument verbatim, "#" included.
        AddCommand({command.name, command.usage, [this, run](const Line& line) { return (this->*run)(line); },
                    run == &ScriptConsole::Send});
    }
}

void ScriptConsole::AddCommand(ConsoleCommand command) {
    // The key is a copy taken beforehand, because the command, with its own name inside, is moved
    // into the map in the same call.
    std::string name = command.name;
    commands_.insert_or_assign(std::move(name), std::move(command));
}

// Blank and comment lines are counted too, so the number in an error is the line's place in the
// input, starting at 1. A failed command does not end the loop; it only changes the exit status.
int ScriptConsole::Run(std::istream& in) {
    int number = 0;
    while (!Stopping() && RunNextLine(in, ++number)) {
    }
    return anyFailed_ ? 1 : 0;
}

// Asked between lines, between frames and between input bytes, so a long `frames` or `wait` also
// ends early. A command cut short this way still answers success.
bool ScriptConsole::Stopping() const { return scene_.QuitRequested() || StopSignal() != 0 || !out_.good(); }

bool ScriptConsole::RunNextLine(std::istream& in, int number) {
    // Read a byte at a time from the buffer: a line without an end must not fill the memory.
    std::string line;
    // The rest of an overlong line is still read up to its newline, so the next call starts on a
    // fresh line and not in the middle of this one.
    bool tooLong = false;
    bool any = false;
    std::streambuf* buffer = in.rdbuf();
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') break;
        // A line of exactly 1048576 bytes still runs; one byte more and it is refused.
        if (line.size() < kLongestLine)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
        // A stop in the middle of a line drops what was read of it. A finished line has already
        // left the loop and is still run.
        if (Stopping()) return false;
    }
    // Tells the end of the stream from an empty line, whose newline counts as a byte read. A last
    // line without a newline has bytes too, so it runs, and the call after it answers false.
    if (!any) {
        // Reading straight from the buffer leaves the stream's state untouched, so the end is
        // marked by hand for callers that test the stream.
        in.setstate(std::ios::eofbit);
        return false;
    }
    if (!tooLong) {
        // The command's own result is dropped here: true means only that a line was consumed, and
        // failures are kept in anyFailed_.
        RunLine(line, number);
        return true;
    }
    anyFailed_ = true;
    Json report;
    report["error"] = "the line is longer than 1 MB; skipped";
    report["line"] = number;
    Print(report);
    return true;
}

bool ScriptConsole::RunLine(std::string_view raw, int number) {
    // Lines from a file with Windows line ends keep a carriage return, which would otherwise stick
    // to the last word.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // The words are views into the caller's text, valid only during this call. A handler that
    // keeps a word must copy it.
    Line line{raw, {}};
    for (std::size_t i = 0; i < raw.size();) {
        if (IsBlank(raw[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < raw.size() && !IsBlank(raw[end])) ++end;
        // The end is the offset just past the word: in "send door open" the three ends are 4, 9
        // and 14. Send uses it to find where its argument begins.
        line.words.push_back({raw.substr(i, end - i), end});
        i = end;
    }
    // Nothing to run counts as success. A word is never empty, so front() has a character to look
    // at.
    if (line.words.empty() || line.Arg(0).front() == '#') return true;

    std::string error;
    auto found = commands_.find(line.Arg(0));
    if (found == commands_.end()) {
        error = "unknown command " + Quoted(line.Arg(0)) + "; the commands are";
        for (const auto& [name, command] : commands_) error += " " + name;
    } else {
        const ConsoleCommand& command = found->second;
        // "wait 1 # pause" leaves the words "wait" and "1", while "a#b" stays whole because only a
        // leading "#" counts. Just the words are cut; raw keeps the full line.
        if (!command.takesWholeLine)
            for (std::size_t i = 1; i < line.words.size(); ++i)
                if (line.Arg(i).front() == '#') {
                    line.words.resize(i);
                    break;
                }
        error = command.run(line);
        // This compares the text, not the pointer, so a handler must not use the bare word "usage"
        // as an error of its own.
        if (error == kUsage) error = "usage: " + command.usage;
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
    // An indent of -1 keeps the JSON on one line, and the replace handler swaps invalid UTF-8 for
    // a substitute character where the default would throw. The flush lets a program reading
    // through a pipe see each answer at once.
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
    if (*count < 0) return "frames needs 0 or more frames, not " + Echo(line.Arg(1));
    // Rounded, so a day of 1/60 s frames is 5184000 whatever the float makes of 1/60.
    const double longest = std::floor(kLongestRun / frameTime_ + 0.5);
    // With `dt 0.5` the limit is 86400 / 0.5 = 172800 frames. The cast to long long below fits,
    // since this branch is taken only when the limit is smaller than an int.
    if (*count > longest)
        return "frames " + Echo(line.Arg(1)) + " is more than a day of game time (at most " +
               std::to_string(static_cast<long long>(longest)) + " frames of " + ShortestText(frameTime_) + " s)";
    for (int i = 0; i < *count && !Stopping(); ++i) RunFrame();
    return "";
}

// Runs whole frames until their sum reaches S, so the time is rounded up: `wait 0.05` at a frame
// time of 0.02 runs three frames, 0.06 seconds. `wait 0` runs none.
std::string ScriptConsole::WaitSeconds(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto seconds = Number(line.Arg(1));
    if (!seconds) return NotANumber(line.Arg(1), "wait S");
    if (*seconds < 0.0f) return "wait needs 0 or more seconds, not " + Echo(line.Arg(1));
    if (*seconds > kLongestRun)
        return "wait " + Echo(line.Arg(1)) + " is more than a day of game time (at most 86400 seconds)";
    // The tolerance keeps frames that add up to S exactly from running one more.
    for (double run = 0.0; run < *seconds - 1e-6 && !Stopping(); run += frameTime_) RunFrame();
    return "";
}

std::string ScriptConsole::FrameTimeCommand(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto seconds = Number(line.Arg(1));
    if (!seconds) return NotANumber(line.Arg(1), "dt S");
    // Zero must be refused: wait would add nothing per frame and not reach its end, and frames
    // divides by this value.
    if (*seconds <= 0.0f) return "dt needs a frame time above 0 seconds, not " + Echo(line.Arg(1));
    // Holds for the frames of all later commands until the next dt.
    frameTime_ = *seconds;
    return "";
}

std::string ScriptConsole::Click(const Line& line) {
    if (line.Count() != 2) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    // The button is tried first, so an object with both a button and a toggle is pressed, not
    // switched.
    if (auto* button = object->GetComponent<Button>()) {
        if (!button->AcceptsInput()) return Refused(*object);
        // Press and release happen with no frame between them. To keep a button down while the
        // game runs, a script uses hold, then frames or wait, then release.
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
    // A second hold is refused so that each Press made here is matched by one Release.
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
    // Being held is the only condition. AcceptsInput is not required, or a button hidden while
    // held could not be let go.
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
    // The widget decides how the value is read: a slider needs a number, a toggle the word on or
    // off. A bad value is reported before a refusal, and the slider's range is not checked here.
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
    // In "send door say  hi" the operation ends at offset 13, so the argument starts at 14 and is
    // " hi", with the second blank kept. With nothing after the operation, or a single blank, the
    // argument stays default-constructed.
    if (afterOperation + 1 < line.raw.size()) argument = ParseArgument(line.raw.substr(afterOperation + 1));
    const std::string operation(line.Arg(2));
    std::string problem;
    const int receivers = scene_.Send(*object, operation, argument, &problem);
    // A problem told by the scene goes first; having no receiver is reported only when there is
    // none.
    if (!problem.empty()) return problem;
    if (receivers == 0) return object->name + " has no operation " + operation;
    return "";
}

// Pointer events leave the finger at its default of 0; touch events pass the script's own number.
// The event waits in the scene's Input, and no frame is run here.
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
    // Starts from the last place, which is used only by `pointer up` without coordinates: after
    // `pointer move 30 20` it lifts at 30, 20. Before any pointer command that place is 0, 0.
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
    if (action == "down")
        Queue(Kind::PointerDown, at);
    else if (action == "move")
        Queue(Kind::PointerMove, at);
    else if (action == "up")
        Queue(Kind::PointerUp, at);
    else
        return kUsage;
    // Stored only once the action was accepted, so a misspelt action leaves the old place as it
    // was.
    pointerAt_ = at;
    return "";
}

std::string ScriptConsole::TouchCommand(const Line& line) {
    if (line.Count() < 3) return kUsage;
    auto finger = WholeNumber(line.Arg(1));
    if (!finger) return NotAWholeNumber(line.Arg(1), "touch ID down X Y, ID a whole number");
    const std::string_view action = line.Arg(2);
    // Looks before indexing, because operator[] would add an entry for a finger that is not down.
    // A finger without an entry starts at 0, 0.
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
    if (action == "down")
        Queue(Kind::TouchDown, at, *finger);
    else if (action == "move")
        Queue(Kind::TouchMove, at, *finger);
    else if (action == "up")
        Queue(Kind::TouchUp, at, *finger);
    else
        return kUsage;
    // A lifted finger is forgotten, so a second `touch 1 up` without coordinates does not reuse
    // its old place. The pointer, in contrast, keeps its place after going up.
    if (action == "up")
        fingerAt_.erase(*finger);
    else
        fingerAt_[*finger] = at;
    return "";
}

std::string ScriptConsole::Wheel(const Line& line) {
    if (line.Count() != 2) return kUsage;
    auto delta = Number(line.Arg(1));
    if (!delta) return NotANumber(line.Arg(1), "wheel D");
    InputEvent event;
    event.kind = InputEvent::Kind::Wheel;
    // Only the kind and the amount are set; the place of the last pointer command is not passed
    // on.
    event.wheel = *delta;
    scene_.Shared<Input>().Queue(event);
    return "";
}

std::string ScriptConsole::Key(const Line& line) {
    if (line.Count() != 2) return kUsage;
    // The name is passed on unchecked, so this command answers success whatever the word is.
    scene_.Shared<Input>().QueueKeyPress(std::string(line.Arg(1)));
    return "";
}

std::string ScriptConsole::Spawn(const Line& line) {
    if (line.Count() != 5 && line.Count() != 6) return kUsage;
    const std::string name(line.Arg(1));
    // Checked before Instantiate so that a wrong name is answered with the list of names that
    // would work.
    if (!scene_.HasTemplate(name)) {
        std::string known;
        for (const std::string& t : scene_.TemplateNames()) known += (known.empty() ? "" : " ") + t;
        if (known.empty()) return "no template named " + Quoted(name) + "; this scene has no templates";
        return "no template named " + Quoted(name) + "; the templates are " + known;
    }
    // The fourth value is the yaw and stays 0 when it is left out.
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 2; i < line.Count(); ++i) {
        auto number = Number(line.Arg(i));
        if (!number) return NotANumber(line.Arg(i), "spawn TEMPLATE X Y Z [YAW], YAW in degrees about y");
        // Words 2 to 5 fill slots 0 to 3; the word count checked at the top keeps the index inside
        // the array.
        values[i - 2] = *number;
    }
    // The script gives degrees and glm takes radians, so a yaw of 90 turns the copy by about
    // 1.5708 about the y axis.
    const glm::quat facing = glm::angleAxis(glm::radians(values[3]), glm::vec3(0.0f, 1.0f, 0.0f));
    Object& copy = scene_.Instantiate(name, {values[0], values[1], values[2]}, facing);
    // Named as a spawner names its copies: after the template, without the suffix.
    copy.name = name;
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
    // The text is reported even when hidden; this field needs both the display enabled and the
    // object active with its parents.
    j["visible"] = display->enabled && object->ActiveInHierarchy();
    Print(j);
    return "";
}

// Where a control sits on the screen as laid out now, in the pixels `pointer` and `touch`
// take, so a driver can press it wherever the layout puts it.
std::string ScriptConsole::BoxQuery(const Line& line) {
    if (line.Count() != 2) return kUsage;
    std::string error;
    Object* object = Named(line.Arg(1), error);
    if (object == nullptr) return error;
    if (object->GetComponent<UiRect>() == nullptr) return object->name + " has no place on the screen";
    const Input& input = scene_.Shared<Input>();
    // Worked out afresh from the current input state on each query, so a changed screen size shows
    // in the next answer.
    const ScreenLayout layout = ScreenLayout::Of(input);
    // The four numbers are two opposite corners: x and y of the one with the smaller coordinates,
    // then x and y of the other.
    auto corners = [](glm::vec4 b) {
        return Json::array({JsonNumber(b.x), JsonNumber(b.y), JsonNumber(b.z), JsonNumber(b.w)});
    };
    Json j;
    j["name"] = object->name;
    j["box"] = corners(layout.Box(*object));
    // Where a finger hits a control, and the scale of its text, for sizes in CSS pixels.
    if (object->GetComponent<Selectable>() != nullptr) j["touch"] = corners(layout.TouchBox(*object));
    j["scale"] = JsonNumber(layout.ScaleOf(*object));
    j["pixelRatio"] = JsonNumber(input.pixelRatio);
    j["screen"] = Json::array({input.screenWidth, input.screenHeight});
    j["shown"] = object->ActiveInHierarchy();
    Print(j);
    return "";
}

// What a finger and an eye meet on the screen as it is now, in CSS pixels: each shown
// control's touch box and the controls whose boxes reach into it (the nearer one takes a
// press there), and the smallest text shown.
std::string ScriptConsole::SizesQuery(const Line& line) {
    if (line.Count() != 1) return kUsage;
    const Input& input = scene_.Shared<Input>();
    const ScreenLayout layout = ScreenLayout::Of(input);
    // Layout boxes are in screen pixels, and dividing by this ratio gives CSS pixels: 88 pixels at
    // a ratio of 2 are 44.
    const float css = layout.PixelRatio();
    // The controls a finger can reach: none under a blocking card shown above it.
    std::vector<const Object*> controls;
    const auto& objects = scene_.Objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Object* object = objects[i];
        const auto* widget = object->GetComponent<Selectable>();
        if (widget == nullptr || !widget->AcceptsInput() || object->GetComponent<UiRect>() == nullptr) continue;
        const glm::vec4 own = layout.Box(*object);
        // A box from 10, 20 to 110, 60 has its centre at 60, 40. Only this point is tested for
        // cover, so a control whose edge alone lies under a card is still listed.
        const glm::vec2 centre = (glm::vec2(own.x, own.y) + glm::vec2(own.z, own.w)) * 0.5f;
        bool covered = false;
        // Objects later in the scene's list count as lying above earlier ones, so only those after
        // this control can cover it.
        for (std::size_t k = i + 1; k < objects.size() && !covered; ++k) {
            const auto* rect = objects[k]->GetComponent<UiRect>();
            covered = rect != nullptr && rect->blocksInput && objects[k]->ActiveInHierarchy() &&
                      BoxContains(layout.Box(*objects[k]), centre);
        }
        if (!covered) controls.push_back(object);
    }
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // x 100 and one starting at 100 are apart.
    auto overlap = [](glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; };
    Json list = Json::array();
    for (const Object* control : controls) {
        const glm::vec4 touch = layout.TouchBox(*control);
        // Overlap works both ways, so two controls that reach into each other name each other in
        // their lists.
        Json shared = Json::array();
        for (const Object* other : controls)
            if (other != control && overlap(touch, layout.TouchBox(*other))) shared.push_back(other->name);
        list.push_back(
            {{"name", control->name},
             {"touch", Json::array({JsonNumber((touch.z - touch.x) / css), JsonNumber((touch.w - touch.y) / css)})},
             {"sharedWith", shared}});
    }
    Json j;
    j["controls"] = list;
    const Object* smallest = nullptr;
    float smallestCss = 0.0f;
    for (const Object* object : scene_.Objects()) {
        const auto* text = object->GetComponent<Text>();
        if (text == nullptr || !text->enabled || text->text.empty() || !object->ActiveInHierarchy() ||
            object->GetComponent<UiRect>() == nullptr)
            continue;
        const float drawn = layout.TextPixels(text->fontSize * layout.ScaleOf(*object)) / css;
        // Strictly smaller, so of several texts of the same size the first in the scene's list is
        // named.
        if (smallest == nullptr || drawn < smallestCss) {
            smallest = object;
            smallestCss = drawn;
        }
    }
    // The key is left out altogether when no text is shown, so a reader must allow for its
    // absence.
    if (smallest != nullptr) j["smallestText"] = {{"name", smallest->name}, {"css", JsonNumber(smallestCss)}};
    j["pixelRatio"] = JsonNumber(css);
    Print(j);
    return "";
}

std::string ScriptConsole::Prefs(const Line& line) {
    if (line.Count() != 1) return kUsage;
    if (!scene_.Has<PreferenceStore>()) return "this scene has no preference store";
    // The keys come sorted and unique, so each is appended: looking it up first would be quadratic.
    Json::object_t listed;
    for (const auto& [key, value] : scene_.Shared<PreferenceStore>().All()) {
        // Whole numbers print as integers and floats in their shortest form. std::get throws for a
        // type it does not hold, so a further kind of preference would need its own branch.
        if (const int* whole = std::get_if<int>(&value))
            listed.emplace_back(key, *whole);
        else
            listed.emplace_back(key, JsonNumber(std::get<float>(value)));
    }
    Print(Json(std::move(listed)));
    return "";
}

std::string ScriptConsole::ObjectsWithTag(const Line& line) {
    if (line.Count() != 2) return kUsage;
    Json list = Json::array();
    for (const Object* object : scene_.FindAllWithTag(line.Arg(1))) {
        Json entry;
        entry["name"] = object->name;
        entry["position"] = Vector(object->transform.Position());
        entry["active"] = object->ActiveInHierarchy();
        // Writers run in the order they were added, after the three fields above, and ordered_json
        // keeps new keys in that order.
        for (const auto& write : fieldWriters_) write(*object, entry);
        list.push_back(std::move(entry));
    }
    // A tag that matches nothing prints an empty list and is no error.
    Print(list);
    return "";
}

// Where each object is drawn this frame, which between fixed steps is not where it stands.
std::string ScriptConsole::DrawnWithTag(const Line& line) {
    if (line.Count() != 2) return kUsage;
    Json list = Json::array();
    for (const Object* object : scene_.FindAllWithTag(line.Arg(1))) {
        Json entry;
        entry["name"] = object->name;
        // The field writers are not run here; an entry has just the name and the drawn place.
        entry["drawn"] = Vector(DrawnPosition(*object));
        list.push_back(std::move(entry));
    }
    Print(list);
    return "";
}

std::string ScriptConsole::Count(const Line& line) {
    if (line.Count() != 2) return kUsage;
    Json j;
    j["tag"] = std::string(line.Arg(1));
    // A tag that matches nothing counts as 0, and the command still succeeds.
    j["count"] = scene_.FindAllWithTag(line.Arg(1)).size();
    Print(j);
    return "";
}

}  // namespace crossing::platform
