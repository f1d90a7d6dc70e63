#pragma once

#include "platform/runtime/object_ref.h"

namespace crossing::platform {
class Scene;
}

namespace crossing::scene {

// The panels the game driver and the settings panel are wired to.
struct InterfaceRefs {
    platform::ObjectRef titlePanel;
    platform::ObjectRef inGamePanel;
    platform::ObjectRef failedPanel;
    platform::ObjectRef failedMessage;
    platform::ObjectRef failedSummary;
    platform::ObjectRef tapMessage;
    platform::ObjectRef levelStart;
    platform::ObjectRef timerText;
    platform::ObjectRef console;
    platform::ObjectRef killGUI;
    platform::ObjectRef saveGUI;
};

// Builds the title, in-game, failed, settings and credits panels, the cursor and the
// fade, binding each control to its handler. gameController and cameraPivot exist already.
InterfaceRefs BuildInterface(platform::Scene& scene, platform::ObjectRef gameController,
                             platform::ObjectRef cameraPivot);

}  // namespace crossing::scene
