#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "platform/runtime/object.h"

namespace crossing::platform {

class FrameLoop;
class Scene;

// One console line split into words at blanks. Unless its command takes the whole line, a
// word starting with "#" and every word after it are gone (a comment).
struct ConsoleLine {
    struct Word {
        std::string_view text;
        std::size_t end = 0;
    };
    std::string_view raw;
    std::vector<Word> words;

    std::string_view Arg(std::size_t i) const { return words[i].text; }
    std::size_t Count() const { return words.size(); }
};

// A command of the console: its name (the line's first word), the usage line shown when
// its words do not fit, and what it does. The handler answers "" when it ran, an error
// text, or ScriptConsole::kUsage for the usage line.
struct ConsoleCommand {
    using Handler = std::function<std::string(const ConsoleLine& line)>;

    std::string name;
    std::string usage;
    Handler run;
    // The line reaches the handler whole: "#" starts no comment.
    bool takesWholeLine = false;
};

// Drives a scene from text commands, one per line: runs frames, operates widgets as a
// person would, sends operations by name, queues input, and answers queries with one
// line of JSON each. A failed command prints {"error", "line"} and the run goes on.
// Its own commands are the engine's; a program adds its queries through AddCommand.
class ScriptConsole {
public:
    using Json = nlohmann::ordered_json;
    // Adds what it knows of an object's behaviours to that object's entry in `objects TAG`.
    using FieldWriter = std::function<void(const Object& object, Json& entry)>;

    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    // What a handler answers when the words do not fit its command.
    static constexpr const char* kUsage = "usage";

    // The shortest decimal that reads back as the float, so 0.1f prints as 0.1.
    static double JsonNumber(float value);

    ScriptConsole(Scene& scene, FrameLoop& loop, std::ostream& out);
    // The handlers hold the console.
    ScriptConsole(const ScriptConsole&) = delete;
    ScriptConsole& operator=(const ScriptConsole&) = delete;

    // Runs lines until the stream ends, a quit is requested, a stop signal came or the output
    // closed; 1 if any command failed, else 0.
    int Run(std::istream& in);
    // Reads one line from in and runs it as line `number`; false at the end of the stream. A
    // line longer than 1 MB is refused with an error, and skipped without being kept whole.
    bool RunNextLine(std::istream& in, int number);
    // Runs one line; false when it failed (the error, numbered `number`, is printed).
    bool RunLine(std::string_view line, int number);

    // Some command has failed so far.
    bool AnyFailed() const { return anyFailed_; }
    // A command of that name replaces the one there was.
    void AddCommand(ConsoleCommand command);
    void AddFieldWriter(FieldWriter writer) { fieldWriters_.push_back(std::move(writer)); }
    // A writer for every T on the object.
    template <class T>
    void AddFields(std::function<void(const T&, Json&)> write) {
        AddFieldWriter([write = std::move(write)](const Object& object, Json& entry) {
            for (const T* behaviour : object.GetComponents<T>()) write(*behaviour, entry);
        });
    }

    // For commands: the scene, one line of JSON out, and an object found by name.
    Scene& GetScene() const { return scene_; }
    void Print(const Json& json);
    // The object of that name, or nullptr with *error saying so.
    Object* Named(std::string_view name, std::string& error) const;

private:
    using Line = ConsoleLine;
    using Member = std::string (ScriptConsole::*)(const Line&);
    void AddBuiltIns();

    std::string Frames(const Line& line);
    std::string WaitSeconds(const Line& line);
    std::string FrameTimeCommand(const Line& line);
    std::string Click(const Line& line);
    std::string Hold(const Line& line);
    std::string Release(const Line& line);
    std::string Set(const Line& line);
    std::string Send(const Line& line);
    std::string Pointer(const Line& line);
    std::string TouchCommand(const Line& line);
    std::string Wheel(const Line& line);
    std::string Key(const Line& line);
    std::string Spawn(const Line& line);
    std::string TextQuery(const Line& line);
    std::string BoxQuery(const Line& line);
    std::string Prefs(const Line& line);
    std::string ObjectsWithTag(const Line& line);
    std::string DrawnWithTag(const Line& line);
    std::string Count(const Line& line);

    void RunFrame();
    // A quit was requested, a stop signal came, or the output can no longer be written.
    bool Stopping() const;
    void Queue(InputEvent::Kind kind, glm::vec2 at, int finger = 0);

    Scene& scene_;
    FrameLoop& loop_;
    std::ostream& out_;
    // By name, so the unknown-command error lists them alphabetically.
    std::map<std::string, ConsoleCommand, std::less<>> commands_;
    float frameTime_ = kDefaultFrameTime;
    bool anyFailed_ = false;
    // Where each pointer was last put, so `up` without coordinates lifts it in place.
    glm::vec2 pointerAt_{0.0f};
    std::map<int, glm::vec2> fingerAt_;
    std::vector<FieldWriter> fieldWriters_;
};

}  // namespace crossing::platform
