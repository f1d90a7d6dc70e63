#pragma once

#include "platform/runtime/object_ref.h"
#include "scene/interface.h"
#include "scene/ui_builder.h"

namespace crossing::scene {

// The panels of the interface, each laid out in its own file.
void BuildTitlePanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs);
// The daily junction's button, its best line and its choice of mode, on the title.
void BuildDailyMenu(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs);
// The title's list of kept replays.
void BuildReplayList(UiBuilder& ui, InterfaceRefs& refs);
void BuildInGamePanel(UiBuilder& ui, InterfaceRefs& refs);
void BuildFailedPanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs);
void BuildSettingsPanel(UiBuilder& ui, platform::ObjectRef cameraPivot, platform::ObjectRef inGameControls);

}  // namespace crossing::scene
