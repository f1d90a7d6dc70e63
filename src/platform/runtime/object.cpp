/*
 * Ties components to their object, and through it to the scene. Attach hands ownership to the
 * object, then tells the component, then registers behaviours with the scene.
 */
#include "platform/runtime/object.h"

#include "platform/runtime/behaviour.h"
#include "platform/runtime/scene.h"

namespace crossing::platform {

Scene& Component::GetScene() const { return object_->GetScene(); }

Object::Object(Scene& scene, std::string name_, ObjectRef self) : name(std::move(name_)), scene_(&scene), self_(self) {}

Object::~Object() = default;

bool Object::ActiveInHierarchy() const {
    // One hidden ancestor is enough; the flags of the objects below it stay untouched.
    for (const Object* o = this; o != nullptr; o = o->transform.Parent())
        if (!o->active_) return false;
    return true;
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Set before OnAttach, because GetScene reads this pointer.
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    added.OnAttach();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
        behaviours_.push_back(behaviour);
        scene_->Register(*behaviour);
    }
}

}  // namespace crossing::platform
