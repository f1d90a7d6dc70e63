#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace crossing::platform {

class DevLog;

// Opens the named output (the default one when the name is empty) through OpenAL. When it
// cannot be opened, or the program was built without OpenAL, one line on the developer
// log says so and the answer is a silent device: the game never fails for want of sound.
std::unique_ptr<AudioDevice> OpenAudioDevice(DevLog& log, const std::string& deviceName = {});

}  // namespace crossing::platform
