#pragma once

namespace crossing {

// The sound manager's volume record, applied to its channels every frame.
struct SoundVolume {
    float BGM = 1.0f;
    float Voice = 1.0f;
    float SE = 1.0f;
    bool Mute = false;

    // Back to full volume, not muted.
    void Init();
};

}  // namespace crossing
