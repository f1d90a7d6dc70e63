/*
 * Registers the console queries that report the game's state, signals, level table and message log
 * as JSON, and the extra fields shown for walkers, cars, bodies and explosions. A query takes its
 * name alone, gathers its whole answer and prints it last, so a failure part-way prints nothing.
 * It returns an empty string after printing, and kUsage or a message on failure. AddGameCommands
 * ties these together and adds the daily commands as well.
 */
#include "program/game_commands.h"

#include <type_traits>

#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "core/levels.h"
#include "core/scene_names.h"
#include "pedestrians/dead_body.h"
#include "pedestrians/enemy_move1.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"
#include "program/daily_commands.h"
#include "score/console.h"
#include "signals/signal_control.h"
#include "signals/signal_trigger.h"
#include "vehicles/car1.h"
#include "vehicles/explosion.h"

namespace crossing {

namespace {

using platform::ConsoleLine;
using platform::Object;
using platform::ScriptConsole;
using Json = ScriptConsole::Json;

// With no default label, a compiler that warns about unhandled enumerators points out a phase
// added to GameState but not here.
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

// Every field under its own name, in declaration order; the phase by its name.
Json StateJson(const SharedGameState& state) {
    Json j;
    VisitGameStateFields(state, [&j](const char* name, const auto& value, Tally) {
        using Field = std::decay_t<decltype(value)>;
        // The branch is chosen at compile time from the field's type, so only the one that fits is
        // compiled; without the first, a phase would go to the JSON library as a bare enum.
        if constexpr (std::is_same_v<Field, GameState>)
            j[name] = StateName(value);
        else if constexpr (std::is_same_v<Field, float>)
            j[name] = ScriptConsole::JsonNumber(value);
        else
            j[name] = value;
    });
    return j;
}

std::string State(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 1) return ScriptConsole::kUsage;
    console.Print(StateJson(console.GetScene().Shared<SharedGameState>()));
    return "";
}

std::string Signal(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 1) return ScriptConsole::kUsage;
    std::string error;
    Object* crossroad = console.Named(names::kCrossroad, error);
    if (crossroad == nullptr) return error;
    const auto* control = crossroad->GetComponent<SignalControl>();
    if (control == nullptr) return crossroad->name + " has no signal controller";
    Json j;
    // LookAtJunction reads the lamps with these same indexes: a mode picks the row and state the
    // step in it.
    j["state"] = control->state;
    j["pedeMode"] = control->pedeMode;
    j["vehicleMode"] = control->vehicleMode;
    j["timer"] = ScriptConsole::JsonNumber(control->timer);
    // Both guards must be found, or the query fails without printing the lights either.
    for (const char* guardName : {names::kSignalForPedestrian1, names::kSignalForPedestrian2}) {
        Object* holder = console.Named(guardName, error);
        if (holder == nullptr) return error;
        const auto* guard = holder->GetComponent<SignalTrigger>();
        if (guard == nullptr) return holder->name + " has no crossing guard";
        // An explicit array, so a guard with nobody waiting prints [] and not null.
        Json waiting = Json::array();
        // A reference whose object is gone gives null and is skipped.
        for (const platform::ObjectRef& entry : guard->inTrigger)
            if (const Object* pedestrian = entry.Get()) waiting.push_back(pedestrian->name);
        j[guardName] = std::move(waiting);
    }
    console.Print(j);
    return "";
}

// The levels table as the rules and the spawners read it, for the tools that tune it.
std::string Levels(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 1) return ScriptConsole::kUsage;
    Json table = Json::array();
    // Both ends are included, and the level number is itself the index into kTable.
    for (int n = levels::kFirstLevel; n <= levels::kTopLevel; ++n) {
        const levels::Level& level = levels::kTable[static_cast<std::size_t>(n)];
        // The inner pairs, each led by a string, make the JSON library build an object rather than
        // an array.
        table.push_back({{"level", n},
                         {"seconds", ScriptConsole::JsonNumber(level.seconds)},
                         {"goodTarget", level.goodTarget},
                         {"goodLimit", level.goodLimit},
                         {"evilTarget", level.evilTarget},
                         {"evilLimit", level.evilLimit},
                         {"kinds", level.kinds},
                         {"rareKinds", level.rareKinds},
                         {"pedestrianDelay", ScriptConsole::JsonNumber(level.pedestrianDelay)},
                         {"vehicleDelay", ScriptConsole::JsonNumber(level.vehicleDelay)}});
    }
    Json j;
    j["levels"] = std::move(table);
    j["firstRareKind"] = levels::kFirstRareKind;
    j["rarePedestrianShare"] = ScriptConsole::JsonNumber(levels::kRarePedestrianShare);
    j["rareVehicleShare"] = ScriptConsole::JsonNumber(levels::kRareVehicleShare);
    console.Print(j);
    return "";
}

std::string Log(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 1) return ScriptConsole::kUsage;
    std::string error;
    Object* object = console.Named(names::kConsoleText, error);
    if (object == nullptr) return error;
    // The log and its display are two components of the same object; either one missing ends the
    // query.
    const auto* log = object->GetComponent<Console>();
    if (log == nullptr) return object->name + " has no message log";
    const auto* display = object->GetComponent<platform::Text>();
    if (display == nullptr) return object->name + " has no text display";
    Json j;
    j["log"] = log->text;
    j["display"] = display->text;
    // An enabled text still does not show while its object is inactive in the hierarchy, so both
    // are asked.
    j["shown"] = display->enabled && object->ActiveInHierarchy();
    console.Print(j);
    return "";
}

// Each lambda adds a component's values to the entry it is handed; the type given to AddFields
// picks the component.
void AddObjectFields(ScriptConsole& console) {
    console.AddFields<EnemyMove1>([](const EnemyMove1& walker, Json& entry) {
        entry["phase"] = walker.phase;
        entry["speed"] = ScriptConsole::JsonNumber(walker.speed);
        entry["isBreaking"] = walker.isBreaking;
        entry["isAction"] = walker.isAction;
        entry["triggerIndex"] = walker.triggerIndex;
        entry["dead"] = walker.dead;
    });
    console.AddFields<Car1>([](const Car1& car, Json& entry) {
        entry["speed"] = ScriptConsole::JsonNumber(car.speed);
        entry["isBreaking"] = car.isBreaking;
        entry["isRampage"] = car.isRampage;
        entry["combo"] = car.combo;
        entry["destructCount"] = ScriptConsole::JsonNumber(car.destructCount);
        entry["checkSphere"] = car.checkSphere;
    });
    console.AddFields<DeadBody>([](const DeadBody& body, Json& entry) {
        // Taken once, so x, y and z come from the same answer.
        const glm::vec3 root = body.RootPosition();
        entry["root"] = Json::array(
            {ScriptConsole::JsonNumber(root.x), ScriptConsole::JsonNumber(root.y), ScriptConsole::JsonNumber(root.z)});
        entry["top"] = ScriptConsole::JsonNumber(body.Top());
        entry["speed"] = ScriptConsole::JsonNumber(body.Speed());
        entry["settled"] = body.Settled();
        entry["opacity"] = ScriptConsole::JsonNumber(body.Opacity());
    });
    console.AddFields<Explosion>([](const Explosion& blast, Json& entry) {
        entry["combo"] = blast.combo;
        entry["s"] = ScriptConsole::JsonNumber(blast.s);
    });
}

}  // namespace

void AddGameCommands(ScriptConsole& console) {
    using Query = std::string (*)(ScriptConsole&, const ConsoleLine&);
    // Name and function pairs; a new query of this shape needs only a row here.
    const struct {
        const char* name;
        Query run;
    } queries[] = {{"state", State}, {"signal", Signal}, {"levels", Levels}, {"log", Log}};
    // The function pointer is copied into the lambda because the table is gone when this call
    // returns; the console is held by reference and must stay where it is while its commands can
    // run.
    for (const auto& query : queries)
        console.AddCommand({query.name, query.name,
                            [&console, run = query.run](const ConsoleLine& line) { return run(console, line); }});
    AddObjectFields(console);
    AddDailyCommands(console);
}

}  // namespace crossing
