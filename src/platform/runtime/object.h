#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object_ref.h"
#include "platform/runtime/tag.h"
#include "platform/runtime/transform.h"

namespace crossing::platform {

class Behaviour;

// A scene object: a name, a tag, a layer, an active flag, a transform and components.
// Objects are made and removed only by their Scene.
class Object {
public:
    Object(Scene& scene, std::string name, ObjectRef self);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    Tag tag;
    int layer = 0;
    Transform transform{*this};

    Scene& GetScene() const { return *scene_; }
    ObjectRef Ref() const { return self_; }

    // Shown or hidden; a hidden object and all below it get no updates and no input.
    void SetActive(bool active) { active_ = active; }
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    // Destroyed, and gone at the end of the running step or frame.
    bool Removing() const { return removing_; }

    // Attaches a new component; a behaviour's Awake runs before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    // The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
        return found;
    }
    // Depth first through this object and its descendants; optionally only shown ones.
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !ActiveInHierarchy()) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (Object* child : transform.Children())
            if (auto* found = child->GetComponentInChildren<T>(includeHidden)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeHidden);
        return found;
    }
    // This object or its nearest ancestor with a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o != nullptr; o = o->transform.Parent())
            if (auto* found = o->GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The behaviours among the components, in component order; kept as they are attached,
    // so per-step callers (contact reports) need no cast.
    const std::vector<Behaviour*>& Behaviours() const { return behaviours_; }

    // Kept when another scene is loaded.
    bool surviveSceneLoad = false;

private:
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeHidden) const {
        if (!includeHidden && !ActiveInHierarchy()) return;
        for (auto* c : GetComponents<T>()) found.push_back(c);
        for (Object* child : transform.Children()) child->CollectInChildren(found, includeHidden);
    }

    friend class Scene;
    Scene* scene_;
    ObjectRef self_;
    bool active_ = true;
    bool removing_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
};

// The first T on the object a handle refers to; nullptr when the object is gone or has none.
template <class T>
T* ComponentOf(const ObjectRef& ref) {
    Object* object = ref.Get();
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace crossing::platform
