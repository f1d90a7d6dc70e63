/*
 * Picks, frame by frame, the coaching line to show beside the switches and counts how often each
 * was shown or followed. Update takes a moment from Read, compares it with the one kept from the
 * frame before, credits what the player did, then hides or shows a line through Show. When a line
 * applies is decided in coach_lines; the counts sit in the preference store. Outside a running
 * game the kept moment is cleared, so a change is not judged across a break in play.
 */
#include "flow/coach.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/text.h"
#include "signals/signal_control.h"
#include "signals/signal_trigger.h"

namespace crossing {

void Coach::Start() {
    for (const platform::ObjectRef& slot : slots)
        if (platform::Object* o = slot.Get()) {
            for (platform::Text* text : o->GetComponents<platform::Text>()) text->enabled = false;
            if (auto* image = o->GetComponent<platform::Image>()) image->enabled = false;
        }
}

// Gives nullopt when the crossroad has no SignalControl, which Update treats like a game that is
// not running.
std::optional<CoachMoment> Coach::Read() const {
    const auto* control = platform::ComponentOf<SignalControl>(crossroad);
    if (control == nullptr) return std::nullopt;
    CoachMoment now;
    now.step = control->state;
    now.pedestriansHeld = control->pedeMode == SignalControl::kInverted;
    now.vehiclesHeld = control->vehicleMode == SignalControl::kInverted;
    // The waiting count adds up both kerbs. References whose object is gone are skipped: three
    // entries with one destroyed count as 2.
    for (const char* holder : {names::kSignalForPedestrian1, names::kSignalForPedestrian2})
        if (const platform::Object* o = GetScene().Find(holder))
            if (const auto* guard = o->GetComponent<SignalTrigger>())
                for (const platform::ObjectRef& walker : guard->inTrigger)
                    now.waiting += walker.Get() != nullptr ? 1 : 0;
    return now;
}

// Absent keys read as coaching on and zero counts, so a new store wants every line. A shown count
// of 3 or a done count of 2 is enough to stop a line.
bool Coach::Wanted(CoachLine line) const {
    const auto& store = GetScene().Shared<platform::PreferenceStore>();
    return store.GetInt(kCoachingKey, 1) != 0 && store.GetInt(CoachShownKey(line), 0) < kCoachShowings &&
           store.GetInt(CoachDoneKey(line), 0) < kCoachLearnt;
}

void Coach::Count(const std::string& key) {
    auto& store = GetScene().Shared<platform::PreferenceStore>();
    store.SetInt(key, store.GetInt(key, 0) + 1);
    store.Flush();
}

void Coach::Update(float) {
    const SharedGameState& game = Game(*this);
    const std::optional<CoachMoment> now = Read();
    const bool playing = game.state == GameState::PLAYING && now.has_value();
    if (!playing) {
        before.reset();
        Show(std::nullopt);
        return;
    }
    // What the player did counts whether or not its line was showing.
    if (before)
        for (CoachLine line : kCoachLines)
            if (CoachLineFor(game.gameMode, *before) == line && DidWhatItSays(line, *before, *now) && Wanted(line))
                Count(CoachDoneKey(line));
    // Replaced only after the loop above, which needs the previous frame's moment.
    before = now;
    // The member starts at -1, so the first moment read counts as a new step.
    if (now->step != step) {
        step = now->step;
        shownThisStep = false;
    }

    // A line goes with its step, once done, or once it no longer applies, and shows at
    // most once a step, so a flicker of the walkers waiting does not use up its showings.
    if (showing && (!Wanted(*showing) || !StillApplies(*showing, game.gameMode, *now))) Show(std::nullopt);
    if (showing || shownThisStep) return;
    // Tested before Count, so a line held back by the hint does not use up a showing.
    const auto* hint = platform::ComponentOf<platform::Text>(firstRunHint);
    if (hint != nullptr && hint->enabled) return;
    const std::optional<CoachLine> line = CoachLineFor(game.gameMode, *now);
    if (!line || !Wanted(*line)) return;
    Count(CoachShownKey(*line));
    shownThisStep = true;
    Show(line);
}

// Sets all the slots on each call, so showing one line hides the others and nullopt hides them
// all.
void Coach::Show(std::optional<CoachLine> line) {
    showing = line;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        platform::Object* o = slots[i].Get();
        if (o == nullptr) continue;
        // The enum value is the index into slots: Walk is 0, Traffic 1 and Both 2.
        const bool here = line && static_cast<std::size_t>(CoachSlotOf(*line)) == i;
        for (platform::Text* text : o->GetComponents<platform::Text>()) {
            text->enabled = here;
            if (here) text->text = CoachText(*line);
        }
        if (auto* image = o->GetComponent<platform::Image>()) image->enabled = here;
    }
}

}  // namespace crossing
