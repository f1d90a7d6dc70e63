#pragma once

namespace crossing::platform {

class Scene;

// Where the scene's sound sources are heard. The app mirrors the scene to it after every
// frame; the sources keep their own bookkeeping whether or not anything is heard.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Brings the output in line with every AudioSource of the scene and with the listener
    // at the scene's active camera.
    virtual void Mirror(Scene& scene) = 0;
    // True when the sound reaches a real output.
    virtual bool Audible() const = 0;
};

// The device of headless runs and of machines without sound: nothing is heard.
class SilentAudioDevice final : public AudioDevice {
public:
    void Mirror(Scene&) override {}
    bool Audible() const override { return false; }
};

}  // namespace crossing::platform
