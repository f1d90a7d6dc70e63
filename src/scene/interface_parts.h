#pragma once

#include "platform/runtime/object_ref.h"
#include "scene/interface.h"
#include "scene/ui_builder.h"

namespace crossing::scene {

// The panels of the interface, each laid out in its own file. The title's cards are built
// after all its buttons, so each card is drawn over every button and takes their presses.
void BuildTitlePanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs);
void BuildCreditsCard(UiBuilder& ui, InterfaceRefs& refs);
// The daily junction's button and its best line on the title, and its card's choice of mode.
void BuildDailyMenu(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs);
void BuildDailyCard(UiBuilder& ui, InterfaceRefs& refs);
// The title's button for the kept replays, and their list's card.
void BuildReplayList(UiBuilder& ui, InterfaceRefs& refs);
void BuildReplayCard(UiBuilder& ui, InterfaceRefs& refs);
void BuildInGamePanel(UiBuilder& ui, InterfaceRefs& refs);
void BuildFailedPanel(UiBuilder& ui, platform::ObjectRef gameController, InterfaceRefs& refs);
void BuildSettingsPanel(UiBuilder& ui, platform::ObjectRef cameraPivot, platform::ObjectRef inGameControls);

}  // namespace crossing::scene
