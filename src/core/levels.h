#pragma once

#include <array>

namespace crossing::levels {

// Entry 0 stands before the first level and is never played.
inline constexpr int kLevels = 21;
inline constexpr int kFirstLevel = 1;
inline constexpr int kTopLevel = kLevels - 1;
// Kinds count from 1; the rare ones from here on.
inline constexpr int kFirstRareKind = 21;
// Of the spawns of a level that has rare kinds, the share that is one.
inline constexpr float kRarePedestrianShare = 0.03f;
inline constexpr float kRareVehicleShare = 0.05f;

// One level: how long it lasts, what each mode must reach and must not pass, and what
// the spawners bring.
struct Level {
    float seconds;
    // Good reaches save points and must not pass kill points; Evil the other way round.
    int goodTarget;
    int goodLimit;
    int evilTarget;
    int evilLimit;
    // Ordinary kinds 1 to `kinds`, rare kinds from kFirstRareKind, `rareKinds` of them.
    int kinds;
    int rareKinds;
    // Seconds between two pedestrians from one spawn point, and between two vehicle tries.
    float pedestrianDelay;
    float vehicleDelay;
};

inline constexpr std::array<Level, kLevels> kTable{{
    {0.0f, 0, 0, 0, 0, 0, 0, 0.0f, 0.0f},
    {120.0f, 300, 300, 200, 400, 4, 0, 8.0f, 8.0f},
    {120.0f, 400, 300, 300, 400, 4, 0, 7.5f, 7.5f},
    {120.0f, 500, 300, 400, 400, 4, 0, 7.0f, 7.0f},
    {120.0f, 700, 300, 500, 400, 4, 1, 6.5f, 6.5f},
    {120.0f, 900, 400, 600, 500, 5, 1, 6.5f, 6.5f},
    {150.0f, 1200, 400, 800, 500, 6, 1, 6.0f, 6.0f},
    {150.0f, 1500, 500, 1200, 600, 7, 1, 6.0f, 6.0f},
    {150.0f, 1800, 500, 1600, 600, 8, 2, 5.5f, 5.5f},
    {150.0f, 2200, 600, 2000, 700, 9, 2, 5.5f, 5.5f},
    {150.0f, 2600, 600, 2500, 700, 10, 2, 5.0f, 5.0f},
    {180.0f, 3000, 700, 3000, 700, 11, 2, 5.0f, 5.0f},
    {180.0f, 3500, 700, 3500, 700, 12, 3, 4.5f, 4.5f},
    {180.0f, 4000, 700, 4000, 700, 13, 3, 4.5f, 4.5f},
    {180.0f, 4500, 800, 4500, 800, 14, 3, 4.0f, 4.5f},
    {180.0f, 5000, 800, 5000, 800, 15, 3, 4.0f, 4.5f},
    {180.0f, 5000, 800, 5000, 800, 16, 4, 4.0f, 4.0f},
    {180.0f, 5000, 800, 5000, 800, 17, 4, 4.0f, 4.0f},
    {180.0f, 5000, 800, 5000, 800, 18, 4, 4.0f, 4.0f},
    {180.0f, 5500, 800, 5500, 800, 19, 4, 4.0f, 4.0f},
    {180.0f, 6000, 800, 6000, 800, 20, 5, 4.0f, 4.0f},
}};

// One column of the table, by level.
template <class T>
constexpr std::array<T, kLevels> Column(T Level::*field) {
    std::array<T, kLevels> column{};
    for (std::size_t level = 0; level < kTable.size(); ++level) column[level] = kTable[level].*field;
    return column;
}

}  // namespace crossing::levels
