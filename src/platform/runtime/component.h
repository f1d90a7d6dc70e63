#pragma once

namespace crossing::platform {

class Object;
class Scene;

// Anything attached to an object: behaviours, widgets, sound sources, cameras.
// The object owns its components; a component lives exactly as long as its object.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Scene& GetScene() const;

    // A disabled component stays attached but does nothing (a disabled text is not drawn,
    // a disabled behaviour gets no updates).
    bool enabled = true;

    // Called once right after the component is attached to its object.
    virtual void OnAttach() {}
    // Called once when the object is being removed, before the component is destroyed.
    virtual void OnRemove() {}

private:
    friend class Object;
    Object* object_ = nullptr;
};

}  // namespace crossing::platform
