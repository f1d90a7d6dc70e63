/*
 * Replays recorded input on a private scene and stops at the first frame where the game parts from
 * the recording. Each step applies the actions stamped with the current frame, runs the frame with
 * its recorded duration, then checks the tallies. Two cursors walk the actions and the tally
 * changes; both match on an equal frame number, so the lists have to be in frame order.
 */
#include "platform/app/replay_player.h"

#include <memory>

#include "platform/prefs/memory_preference_store.h"
#include "platform/replay/input_recorder.h"
#include "platform/runtime/calendar.h"
#include "platform/ui/selectable.h"

namespace crossing::platform {

// The store and the day go in before the first scene is built, so that its objects can already
// read them. The load is processed at once because actions on frame 0 look up widgets before any
// frame has run.
ReplayPlayer::ReplayPlayer(const Recording& recording, const GameHooks& game)
    : recording_(recording), game_(game), scene_(recording.seed), loop_(scene_) {
    auto store = std::make_unique<MemoryPreferenceStore>();
    for (const auto& [key, value] : recording_.store) {
        if (const int* whole = std::get_if<int>(&value))
            store->SetInt(key, *whole);
        else
            store->SetFloat(key, std::get<float>(value));
    }
    scene_.Provide<PreferenceStore>(std::move(store));
    scene_.Shared<Calendar>().day = recording_.day;
    recorded_.assign(recording_.tallyNames.size(), 0);
    if (game_.registerScenes) game_.registerScenes(scene_);
    scene_.LoadScene(recording_.firstScene);
    scene_.ProcessSceneLoad();
}

bool ReplayPlayer::Step() {
    if (Finished() || !difference_.empty()) return false;
    while (nextAction_ < recording_.actions.size() && recording_.actions[nextAction_].frame == frame_)
        Apply(recording_.actions[nextAction_++]);
    // An action that could not be applied stops here: the frame is neither run nor counted.
    if (!difference_.empty()) return false;
    loop_.RunFrame(recording_.frameTimes[frame_]);
    Check();
    ++frame_;
    return difference_.empty() && !Finished();
}

void ReplayPlayer::PlayToEnd() {
    while (Step()) {
    }
}

// Finds the widget by object name. A missing object, or one without the component the action
// needs, breaks out of the switch to the difference at the end; a case that succeeds returns
// first.
void ReplayPlayer::Apply(const RecordedAction& action) {
    using Kind = RecordedAction::Kind;
    if (action.kind == Kind::LoadScene) {
        scene_.LoadScene(action.target);
        return;
    }
    Object* object = scene_.Find(action.target);
    auto* button = object != nullptr ? object->GetComponent<Button>() : nullptr;
    auto* slider = object != nullptr ? object->GetComponent<Slider>() : nullptr;
    auto* toggle = object != nullptr ? object->GetComponent<Toggle>() : nullptr;
    switch (action.kind) {
        case Kind::Press:
            if (button != nullptr) return button->Press();
            break;
        case Kind::Release:
        case Kind::ReleaseOff:
            if (button != nullptr) return button->Release(action.kind == Kind::Release);
            break;
        case Kind::Slide:
            if (slider != nullptr) return slider->UserSet(action.value);
            break;
        case Kind::Toggle:
            if (toggle != nullptr) return toggle->UserSet(action.value != 0.0f);
            break;
        case Kind::LoadScene: break;
    }
    Differ("there is no widget named \"" + action.target + "\" to operate as recorded");
}

// Brings the recorded tallies up to this frame, then compares them with the game's report by
// position, name and value. Values carry over between changes: a 3 recorded at frame 40 is still
// expected at 41 if no change follows.
void ReplayPlayer::Check() {
    if (frame_ < recording_.gameStart || !game_.replay.report) return;
    while (nextChange_ < recording_.changes.size() && recording_.changes[nextChange_].frame == frame_) {
        const TallyChange& change = recording_.changes[nextChange_++];
        recorded_[change.tally] = change.value;
    }
    const GameReport report = game_.replay.report(scene_);
    if (frame_ == recording_.gameStart && !report.playing) return Differ("the game did not start as recorded");
    if (report.tallies.size() != recorded_.size()) return Differ("the game keeps other tallies than the recording");
    for (std::size_t i = 0; i < recorded_.size(); ++i) {
        const auto& [name, value] = report.tallies[i];
        if (name != recording_.tallyNames[i]) return Differ("the game keeps other tallies than the recording");
        if (value != recorded_[i])
            return Differ(name + " is " + std::to_string(value) + ", recorded " + std::to_string(recorded_[i]));
    }
    finals_ = FinalTallies(report);
    // Step raises frame_ only after this check, so the last frame of a 600-frame recording is seen
    // here as 599.
    if (frame_ + 1 == recording_.FrameCount()) {
        if (report.playing) return Differ("the game goes on where the recording ended");
        if (finals_ != recording_.finals) return Differ("the final tallies differ from the recorded ones");
    } else if (!report.playing) {
        Differ("the game ended before the recording did");
    }
}

void ReplayPlayer::Differ(const std::string& what) {
    if (difference_.empty()) difference_ = "frame " + std::to_string(frame_) + ": " + what;
}

}  // namespace crossing::platform
