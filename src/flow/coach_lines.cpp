/*
 * Holds the coaching rules as functions of the mode and one or two moments, with no state of their
 * own. CoachLineFor picks a line, StillApplies asks it again to keep that line up, and
 * DidWhatItSays compares two moments to see whether the player followed it. The rest map a line to
 * its text, slot and store keys.
 */
#include "flow/coach_lines.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/player_texts.h"
#include "signals/signal_control.h"

namespace crossing {

namespace {

// These are compared with SignalControl's state, so they must keep to its step numbers.
constexpr int kWalkersGreen = 0;
constexpr int kBlink = SignalControl::kPedestrianHurryStep;
constexpr int kCarsGreen = 3;

}  // namespace

std::optional<CoachLine> CoachLineFor(int mode, const CoachMoment& now) {
    const bool someoneWaits = now.waiting > 0;
    if (mode == kGoodMode) {
        // Held through their green, the walkers wait and gather; let go at the blink, all run.
        if (now.step == kWalkersGreen && !now.pedestriansHeld && someoneWaits) return CoachLine::Gather;
        if (now.step == kBlink && now.pedestriansHeld && someoneWaits) return CoachLine::Release;
    } else if (mode == kEvilMode) {
        // Held through their green, the cars queue; at the blink the walkers run into them.
        if (now.step == kCarsGreen && !now.vehiclesHeld) return CoachLine::Queue;
        // Applies until the walkers are free and the cars held, the same pair DidWhatItSays looks
        // for. With both held or neither held it still applies.
        if (now.step == kBlink && (now.pedestriansHeld || !now.vehiclesHeld) && someoneWaits) return CoachLine::Blink;
    }
    return std::nullopt;
}

// Asks CoachLineFor with at least one walker waiting: a count of 0 becomes 1, while a new step or
// a changed hold can still end the line.
bool StillApplies(CoachLine line, int mode, const CoachMoment& now) {
    CoachMoment anyone = now;
    anyone.waiting = std::max(now.waiting, 1);
    return CoachLineFor(mode, anyone) == line;
}

// Needs a hold to change between the moments, so a switch already in the right position earns
// nothing. For Blink a change of either switch may complete the pair.
bool DidWhatItSays(CoachLine line, const CoachMoment& before, const CoachMoment& now) {
    const bool changed = before.pedestriansHeld != now.pedestriansHeld || before.vehiclesHeld != now.vehiclesHeld;
    if (!changed) return false;
    switch (line) {
        case CoachLine::Gather: return now.step == kWalkersGreen && now.pedestriansHeld && !before.pedestriansHeld;
        case CoachLine::Release: return now.step == kBlink && !now.pedestriansHeld && before.pedestriansHeld;
        case CoachLine::Queue: return now.step == kCarsGreen && now.vehiclesHeld && !before.vehiclesHeld;
        case CoachLine::Blink: return now.step == kBlink && !now.pedestriansHeld && now.vehiclesHeld;
    }
    return false;
}

const char* CoachText(CoachLine line) {
    switch (line) {
        case CoachLine::Gather: return texts::kCoachGather;
        case CoachLine::Release: return texts::kCoachRelease;
        case CoachLine::Queue: return texts::kCoachQueue;
        case CoachLine::Blink: break;
    }
    return texts::kCoachBlink;
}

CoachSlot CoachSlotOf(CoachLine line) {
    switch (line) {
        case CoachLine::Gather:
        case CoachLine::Release: return CoachSlot::Walk;
        case CoachLine::Queue: return CoachSlot::Traffic;
        case CoachLine::Blink: break;
    }
    return CoachSlot::Both;
}

namespace {

const char* KeyWord(CoachLine line) {
    switch (line) {
        case CoachLine::Gather: return "gather";
        case CoachLine::Release: return "release";
        case CoachLine::Queue: return "queue";
        case CoachLine::Blink: break;
    }
    return "blink";
}

}  // namespace

// Gather gives "coachgathershown" here and "coachgatherdone" below. Changing a key word loses the
// counts stored under it.
std::string CoachShownKey(CoachLine line) { return std::string("coach") + KeyWord(line) + "shown"; }
std::string CoachDoneKey(CoachLine line) { return std::string("coach") + KeyWord(line) + "done"; }

}  // namespace crossing
