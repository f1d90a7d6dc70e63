/*
 * Ties an end wall to the message log, the save panel and its own sound source, and credits save
 * points through all three. FindParts has to run before Credit, which reaches the log and the
 * panel through the handles it fills.
 */
#include "score/end_wall.h"

#include "core/game_context.h"
#include "core/scene_names.h"
#include "core/sound_level.h"
#include "platform/audio/audio_source.h"
#include "score/console.h"
#include "score/save_gui.h"

namespace crossing {

void EndWall::FindParts(const platform::ClipRef& clip) {
    console = HandleOf(FindComponent<Console>(names::kConsoleText));
    saveGUI = HandleOf(FindComponent<SaveGUI>(names::kSaveGUI));
    audiosource = GetObject().GetComponent<platform::AudioSource>();
    if (audiosource != nullptr)
        audiosource->clip = clip;
    else
        GetScene().log.Write("End wall \"" + GetObject().name + "\" has no sound source; its saves stay silent.");
}

SaveGUI* EndWall::Panel() const { return platform::ComponentOf<SaveGUI>(saveGUI); }

void EndWall::Credit(const std::string& line, int points) {
    WriteLog(console, line);
    if (SaveGUI* panel = Panel()) panel->AddSP(points);
    // The log line and the points come first, so a wall without a source loses only the sound.
    if (audiosource == nullptr) return;
    const SharedGameState& game = Game(*this);
    audiosource->volume = FlatEffectsVolume(game);
    audiosource->Play();
}

}  // namespace crossing
