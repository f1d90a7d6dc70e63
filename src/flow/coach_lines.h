#pragma once

#include <optional>
#include <string>

namespace crossing {

// The lines that teach the winning play, at the moment it matters: Good gathers the
// walkers at the kerb through their green and lets them run at the blink; Evil keeps the
// cars queued through their green and sends them at the running walkers at the blink.
enum class CoachLine { Gather, Release, Queue, Blink };
inline constexpr CoachLine kCoachLines[] = {CoachLine::Gather, CoachLine::Release, CoachLine::Queue, CoachLine::Blink};

// Which switch a line is about, for where it shows.
enum class CoachSlot { Walk, Traffic, Both };

// What the coach reads of the crossing.
struct CoachMoment {
    int step = 0;
    bool pedestriansHeld = false;
    bool vehiclesHeld = false;
    // Walkers in the waiting areas at the kerbs.
    int waiting = 0;
};

// A line stops once shown this many times in its mode, or once the player did what it
// says this many times.
inline constexpr int kCoachShowings = 3;
inline constexpr int kCoachLearnt = 2;

// The line that applies in the mode at this moment, if any.
std::optional<CoachLine> CoachLineFor(int mode, const CoachMoment& now);
// A line that showed goes on applying through its step while the switches stay as they
// were, though the walkers it showed for have gone on: those who come keep gathering.
bool StillApplies(CoachLine line, int mode, const CoachMoment& now);
// The change of holds from one moment to the next did what the line says.
bool DidWhatItSays(CoachLine line, const CoachMoment& before, const CoachMoment& now);

const char* CoachText(CoachLine line);
CoachSlot CoachSlotOf(CoachLine line);
// Store keys beside "hintseen": how often the line showed, how often it was followed.
std::string CoachShownKey(CoachLine line);
std::string CoachDoneKey(CoachLine line);
// The setting: 1 (or absent) coaches, 0 does not.
inline constexpr const char* kCoachingKey = "coaching";

}  // namespace crossing
