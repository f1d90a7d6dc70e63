/*
 * Records a session as numbered frame times, widget actions and scene loads, and adds a game's
 * seed, header, tally changes and finals. The constructor takes the starting state and listens to
 * the widgets, and SceneBuilt sets the scene that later loads are measured against. Each frame
 * then needs BeforeFrame ahead of AfterFrame, which watches the game report for a start or an end
 * and hands a finished run to the shelf, if there is one.
 */
#include "platform/replay/input_recorder.h"

#include "platform/prefs/preference_store.h"
#include "platform/runtime/calendar.h"
#include "platform/runtime/scene.h"
#include "platform/ui/widget_watch.h"

namespace crossing::platform {

namespace {

RecordedAction::Kind ActionKind(WidgetWatch::Kind kind) {
    switch (kind) {
        case WidgetWatch::Kind::Press: return RecordedAction::Kind::Press;
        case WidgetWatch::Kind::Release: return RecordedAction::Kind::Release;
        case WidgetWatch::Kind::ReleaseOff: return RecordedAction::Kind::ReleaseOff;
        case WidgetWatch::Kind::Slide: return RecordedAction::Kind::Slide;
        case WidgetWatch::Kind::Toggle: return RecordedAction::Kind::Toggle;
    }
    return RecordedAction::Kind::Press;
}

}  // namespace

NamedNumbers FinalTallies(const GameReport& report) {
    NamedNumbers finals = report.tallies;
    // The score goes in last, so the finals hold one entry more than the report's tallies.
    finals.emplace_back(ReplayShelf::kScore, report.score);
    return finals;
}

InputRecorder::InputRecorder(Scene& scene, ReplayHooks hooks, std::uint32_t seed, std::unique_ptr<ReplayShelf> shelf)
    : scene_(scene), hooks_(std::move(hooks)), shelf_(std::move(shelf)) {
    run_.build = CROSSING_VERSION;
    run_.seed = seed;
    run_.day = scene.Shared<Calendar>().day;
    // Copied now, so preferences changed during play do not alter the values the run began with.
    if (scene.Has<PreferenceStore>())
        for (const auto& entry : scene.Shared<PreferenceStore>().All()) run_.store.push_back(entry);
    // The callback holds this recorder's address, so the recorder must outlive any call to it.
    scene.Shared<WidgetWatch>().heard = [this](WidgetWatch::Kind kind, const Object& widget, float value) {
        run_.actions.push_back(
            {static_cast<std::uint32_t>(scene_.time.frameCount), ActionKind(kind), widget.name, value});
    };
}

void InputRecorder::SceneBuilt() {
    run_.firstScene = scene_.ActiveSceneName();
    sceneName_ = run_.firstScene;
}

void InputRecorder::BeforeFrame(float unscaledSeconds) { run_.frameTimes.push_back(unscaledSeconds); }

void InputRecorder::AfterFrame() {
    // Counted from zero: after the third BeforeFrame this is 2. With no frame time stored the
    // subtraction would wrap.
    const auto frame = static_cast<std::uint32_t>(run_.frameTimes.size() - 1);
    // A scene loaded this frame is loaded at the end of the same frame when played back.
    if (scene_.ActiveSceneName() != sceneName_) {
        sceneName_ = scene_.ActiveSceneName();
        run_.actions.push_back({frame, RecordedAction::Kind::LoadScene, sceneName_, 0.0f});
    }
    if (shelf_)
        for (const std::string& problem : shelf_->TakeProblems()) scene_.log.Write(problem);
    if (!hooks_.report) return;

    const GameReport report = hooks_.report(scene_);
    if (!playing_ && report.playing) {
        playing_ = true;
        run_.game = report.header;
        run_.gameStart = frame;
        // A second game in the session drops the first one's tallies, while frame times and
        // actions run on from the session's start.
        run_.tallyNames.clear();
        run_.changes.clear();
        for (const auto& [name, value] : report.tallies) run_.tallyNames.push_back(name);
        tallies_.assign(report.tallies.size(), 0);
        for (std::size_t i = 0; i < report.tallies.size(); ++i)
            run_.changes.push_back({frame, static_cast<std::uint32_t>(i), report.tallies[i].second});
    } else if (playing_) {
        // Changes hold the new value, not the difference: a tally going from 3 to 5 in frame 120
        // stores 5.
        for (std::size_t i = 0; i < report.tallies.size() && i < tallies_.size(); ++i)
            if (report.tallies[i].second != tallies_[i])
                run_.changes.push_back({frame, static_cast<std::uint32_t>(i), report.tallies[i].second});
    }
    if (playing_)
        for (std::size_t i = 0; i < report.tallies.size() && i < tallies_.size(); ++i)
            tallies_[i] = report.tallies[i].second;
    // Checked after the tallies, so changes in the game's last frame are in the copy kept and
    // shelved.
    if (playing_ && !report.playing) {
        playing_ = false;
        run_.finals = FinalTallies(report);
        lastGame_ = run_;
        if (shelf_) shelf_->Put(run_, report.shelf, report.score);
    }
}

}  // namespace crossing::platform
