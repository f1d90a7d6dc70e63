#pragma once

#include <cstdint>
#include <string>

namespace crossing {

namespace platform {
class PreferenceStore;
class Scene;
}  // namespace platform

class GameController;

// Whether the game being played is a day's junction, and which day's.
struct DailyGame {
    bool active = false;
    std::int64_t day = 0;
};

// The seed of a day's junction: the day as days since 1970-01-01 (UTC), times 2654435761,
// plus 2654435769, modulo 2^32. Every machine and build turns a date into the same seed,
// and no two days within 2^32 of each other share one.
std::uint32_t DailySeed(std::int64_t day);

// How many days of daily bests the store keeps; older ones are written over.
inline constexpr int kDailyDaysKept = 30;

// The best score of that day's junction in Good or Evil mode; 0 when none is kept.
int DailyBest(const platform::PreferenceStore& store, std::int64_t day, int mode);
// Raises that day's best, flushing the store, and starts keeping the day if it is new.
void RecordDailyBest(platform::PreferenceStore& store, std::int64_t day, int mode, int score);

// Starts today's junction (the scene's calendar day) in Good or Evil mode from level 1.
void StartDailyGame(platform::Scene& scene, GameController& driver, int mode);

}  // namespace crossing
