#include "flow/daily_junction.h"

#include "core/game_state.h"
#include "flow/game_controller.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/scene.h"

namespace crossing {

namespace {

// A day's bests live in slot day mod 30, beside the day they belong to, so the store keeps
// the last thirty days under keys of their own without ever removing a key.
std::string SlotKey(std::int64_t day, const char* what) {
    const std::int64_t slot = ((day % kDailyDaysKept) + kDailyDaysKept) % kDailyDaysKept;
    return "daily" + std::to_string(slot) + what;
}

const char* ModeKey(int mode) { return mode == kEvilMode ? ".evil" : ".good"; }

}  // namespace

std::uint32_t DailySeed(std::int64_t day) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(day) * 2654435761u + 2654435769u);
}

int DailyBest(const platform::PreferenceStore& store, std::int64_t day, int mode) {
    if (store.GetInt(SlotKey(day, ".day"), -1) != static_cast<int>(day)) return 0;
    return store.GetInt(SlotKey(day, ModeKey(mode)), 0);
}

void RecordDailyBest(platform::PreferenceStore& store, std::int64_t day, int mode, int score) {
    if (score <= DailyBest(store, day, mode)) return;
    const std::string dayKey = SlotKey(day, ".day");
    if (store.GetInt(dayKey, -1) != static_cast<int>(day)) {
        store.SetInt(dayKey, static_cast<int>(day));
        store.SetInt(SlotKey(day, ".good"), 0);
        store.SetInt(SlotKey(day, ".evil"), 0);
    }
    store.SetInt(SlotKey(day, ModeKey(mode)), score);
    store.Flush();
}

void StartDailyGame(platform::Scene& scene, GameController& driver, int mode) {
    DailyGame& daily = scene.Shared<DailyGame>();
    daily.active = true;
    daily.day = scene.Shared<platform::Calendar>().day;
    scene.random.Seed(DailySeed(daily.day));
    driver.StartGame(mode, false);
}

}  // namespace crossing
