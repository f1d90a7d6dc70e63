#pragma once

#include <string>

#include "core/game_state.h"
#include "platform/runtime/behaviour.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"

namespace crossing {

// The shared game state of the scene a behaviour lives in.
inline SharedGameState& Game(const platform::Component& component) {
    return component.GetScene().Shared<SharedGameState>();
}

// A weak handle to the object a component sits on; empty for nullptr, so a look-up that
// failed (and said so) leaves an empty handle behind.
inline platform::ObjectRef HandleOf(const platform::Component* component) {
    return component != nullptr ? component->GetObject().Ref() : platform::ObjectRef{};
}

// A handle to the object of that name, for objects only shown, hidden or read for their
// place. A missing one is scene data gone wrong: an empty handle and a developer-log line
// naming it, as Behaviour::FindComponent does for objects reached for a component.
platform::ObjectRef FindObject(const platform::Component& self, const std::string& name);

// The developer-log line for a handle set by the scene that leads nowhere useful.
void ReportUnwired(const platform::Component& self, const char* handleName);

// The T on the object a handle set by the scene refers to. An unset handle or an object
// without a T is scene data gone wrong: nullptr, and a developer-log line naming the handle.
template <class T>
T* Wired(const platform::Component& self, const platform::ObjectRef& handle, const char* handleName) {
    T* found = platform::ComponentOf<T>(handle);
    if (found == nullptr) ReportUnwired(self, handleName);
    return found;
}

// Shows or hides the object a handle refers to; nothing once it is gone.
inline void SetShown(const platform::ObjectRef& target, bool shown) {
    if (platform::Object* object = target.Get()) object->SetActive(shown);
}

}  // namespace crossing
