/*
 * Answers the console's "daily" command. The registered handler looks at the second word and
 * passes the line on to Seed or Best, which print one JSON value and answer an empty string, or
 * print nothing and answer kUsage or a message.
 */
#include "program/daily_commands.h"

#include <string>

#include "core/game_state.h"
#include "flow/daily_junction.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

using platform::Calendar;
using platform::ConsoleLine;
using platform::ScriptConsole;
using Json = ScriptConsole::Json;

std::string Seed(ScriptConsole& console, const ConsoleLine& line) {
    // The count includes "daily" and "seed", so the date is word 2.
    if (line.Count() != 3) return ScriptConsole::kUsage;
    const auto day = Calendar::ReadDate(line.Arg(2));
    if (!day) return "\"" + std::string(line.Arg(2)) + "\" is no date; write it YYYY-MM-DD, as 2027-01-02";
    Json j;
    // Written back from the parsed day, not echoed from the typed text.
    j["date"] = Calendar::DateText(*day);
    j["seed"] = DailySeed(*day);
    console.Print(j);
    return "";
}

std::string Best(ScriptConsole& console, const ConsoleLine& line) {
    if (line.Count() != 2) return ScriptConsole::kUsage;
    platform::Scene& scene = console.GetScene();
    const auto& store = scene.Shared<platform::PreferenceStore>();
    const std::int64_t today = scene.Shared<Calendar>().day;
    Json j;
    // Days are whole numbers, so yesterday is today - 1 even across a month's end.
    for (const auto& [name, day] : {std::pair{"today", today}, std::pair{"yesterday", today - 1}})
        j[name] = {{"date", Calendar::DateText(day)},
                   {"good", DailyBest(store, day, kGoodMode)},
                   {"evil", DailyBest(store, day, kEvilMode)}};
    console.Print(j);
    return "";
}

}  // namespace

void AddDailyCommands(ScriptConsole& console) {
    console.AddCommand({"daily", "daily seed DATE | daily best", [&console](const ConsoleLine& line) {
                            // The count is checked first, so a bare "daily" never asks for a
                            // second word.
                            if (line.Count() >= 2 && line.Arg(1) == "seed") return Seed(console, line);
                            if (line.Count() >= 2 && line.Arg(1) == "best") return Best(console, line);
                            return std::string(ScriptConsole::kUsage);
                        }});
}

}  // namespace crossing
