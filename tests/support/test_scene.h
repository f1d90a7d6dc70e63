#pragma once

#include <memory>

#include "platform/app/frame_loop.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/runtime/scene.h"

namespace crossing::testing {

// A quiet scene with an in-memory store and a frame loop, for behaviour tests.
struct TestScene {
    platform::Scene scene{1, false};
    platform::FrameLoop loop{scene};
    platform::MemoryPreferenceStore& prefs = ProvideStore(scene);

    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) loop.RunFrame(seconds);
    }
    // Runs frames until that much unscaled time has passed.
    void Seconds(float seconds, float frame = 1.0f / 60.0f) {
        for (float run = 0.0f; run < seconds - 1e-6f; run += frame) loop.RunFrame(frame);
    }

private:
    static platform::MemoryPreferenceStore& ProvideStore(platform::Scene& scene) {
        auto store = std::make_unique<platform::MemoryPreferenceStore>();
        auto& kept = *store;
        scene.Provide<platform::PreferenceStore>(std::move(store));
        return kept;
    }
};

}  // namespace crossing::testing
