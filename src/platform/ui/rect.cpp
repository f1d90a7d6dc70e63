/*
 * Adds each attached UiRect to the scene's shared list and takes it out again on removal.
 */
#include "platform/ui/rect.h"

#include "platform/runtime/component_list.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

void UiRect::OnAttach() { GetScene().Shared<ComponentList<UiRect>>().Add(*this); }

void UiRect::OnRemove() { GetScene().Shared<ComponentList<UiRect>>().Remove(*this); }

}  // namespace crossing::platform
