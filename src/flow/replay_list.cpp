/*
 * Fills the title's replay panel from the recorder's shelf and passes presses on: a row becomes a
 * watch request, Save goes to the platform's download hook and Open file to its choose hook.
 * ReplaysPressed rebuilds shown, which the row and save presses index, so a row number refers to
 * the list as last opened. The note follows the shared problem text every frame.
 */
#include "flow/replay_list.h"

#include <string>

#include "core/game_context.h"
#include "core/game_state.h"
#include "core/player_texts.h"
#include "platform/replay/input_recorder.h"
#include "platform/replay/recording_file.h"
#include "platform/replay/replay_files.h"
#include "platform/replay/watch_request.h"
#include "platform/runtime/scene.h"
#include "platform/ui/text.h"

namespace crossing {

namespace {

// Any value other than the good and evil modes is captioned as endless.
const char* ModeCaption(std::int64_t mode) {
    switch (mode) {
        case kGoodMode: return texts::kReplayGood;
        case kEvilMode: return texts::kReplayEvil;
        default: return texts::kReplayEndless;
    }
}

// "recent-20270102-071244-003.replay" ends at 2027-01-02 07:12 UTC.
std::string EndedAt(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::size_t at = name.find('-');
    // The dash in the example is at 6 and the stamp "20270102-071244" takes the 15 characters
    // after it, so the name needs at least 22. A shorter name, or one without a dash, is shown
    // whole.
    if (at == std::string::npos || name.size() < at + 16) return name;
    const std::string stamp = name.substr(at + 1, 15);
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":" +
           stamp.substr(11, 2);
}

std::string RowText(const std::filesystem::path& file, const platform::Recording& game) {
    using platform::Recording;
    // Mode and the daily mark come from the values under game, level and score from those under
    // finals.
    std::string text = EndedAt(file) + "  " + ModeCaption(Recording::Value(game.game, "mode"));
    if (Recording::Value(game.game, "daily") != 0) text += texts::kReplayDaily;
    return text + texts::kReplayLevel + std::to_string(Recording::Value(game.finals, "fakeLevel")) +
           texts::kReplayScore + std::to_string(Recording::Value(game.finals, platform::ReplayShelf::kScore));
}

}  // namespace

const platform::OperationTable& ReplayList::Operations() const {
    static const platform::OperationTable table{
        platform::Op("ReplaysPressed", &ReplayList::ReplaysPressed),
        platform::Op("ReplaysClosePressed", &ReplayList::ReplaysClosePressed),
    };
    return table;
}

void ReplayList::Start() { SetShown(panel, false); }

// A file chosen on the device is read between frames, after the press that asked for it.
void ReplayList::Update(float) {
    const std::string& problem = GetScene().Shared<platform::ReplayFiles>().problem;
    auto* text = platform::ComponentOf<platform::Text>(note);
    // The note is optional in the scene; without it the problem text is simply not shown.
    if (text == nullptr) return;
    text->text = problem.empty() ? "" : texts::kReplayUnplayable + problem;
}

// The files are read when the list opens: the kept games change only between games.
void ReplayList::ReplaysPressed() {
    // Emptied first, so rows from an earlier opening can't be pressed once the list is rebuilt.
    shown.clear();
    platform::Scene& scene = GetScene();
    // Without a recorder or a shelf the panel still opens, with the empty text in place of rows.
    platform::ReplayShelf* shelf =
        scene.Has<platform::InputRecorder>() ? scene.Shared<platform::InputRecorder>().Shelf() : nullptr;
    std::vector<std::string> texts;
    if (shelf != nullptr)
        for (const auto& file : shelf->Recent()) {
            // Tested before reading, so no file is opened once the rows are full. Files that fail
            // to read are skipped and don't use up a row.
            if (texts.size() == rows.size()) break;
            platform::Recording game;
            std::string problem;
            if (!platform::RecordingFile::Read(file, game, problem)) continue;
            // shown and texts grow together, which keeps row i's text and file the same game.
            shown.push_back(file);
            texts.push_back(RowText(file, game));
        }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SetShown(rows[i], i < texts.size());
        // saves may be shorter than rows, or empty, so it is checked on its own.
        if (i < saves.size()) SetShown(saves[i], i < texts.size());
        if (auto* text = platform::ComponentOf<platform::Text>(rows[i]); text != nullptr && i < texts.size())
            text->text = texts[i];
    }
    SetShown(emptyText, texts.empty());
    // An old problem would otherwise still be on the note when the panel opens.
    scene.Shared<platform::ReplayFiles>().problem.clear();
    SetShown(panel, true);
}

void ReplayList::ReplaysClosePressed() { SetShown(panel, false); }

void ReplayList::RowPressed(int row) {
    // Rows beyond the games listed do nothing: with two games, only rows 0 and 1 are accepted.
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size()) return;
    GetScene().Shared<platform::WatchRequest>().file = shown[static_cast<std::size_t>(row)];
}

void ReplayList::SavePressed(int row) {
    const auto& download = GetScene().Shared<platform::ReplayFiles>().download;
    // download is an optional hook; where the platform sets none, the press is ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size() || !download) return;
    download(shown[static_cast<std::size_t>(row)]);
}

void ReplayList::OpenPressed() {
    auto& files = GetScene().Shared<platform::ReplayFiles>();
    // Cleared before choosing, so that a problem reported for the new file is not wiped.
    files.problem.clear();
    if (files.choose) files.choose();
}

}  // namespace crossing
