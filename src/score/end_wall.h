#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object_ref.h"

namespace crossing::platform {
class AudioSource;
}

namespace crossing {

class SaveGUI;

// What the two end walls share: the message log, the save panel and the wall's own sound
// source, which plays the wall's clip whenever it credits save points.
class EndWall : public platform::Behaviour {
public:
    platform::ObjectRef saveGUI;
    platform::ObjectRef console;
    platform::AudioSource* audiosource = nullptr;

protected:
    // Finds the log and the panel, and gives the own source its clip.
    void FindParts(const platform::ClipRef& clip);
    SaveGUI* Panel() const;
    // Writes the line to the log, adds the points to the panel and plays the clip.
    void Credit(const std::string& line, int points);
};

}  // namespace crossing
