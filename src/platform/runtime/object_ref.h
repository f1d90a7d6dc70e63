#pragma once

#include <cstdint>

namespace crossing::platform {

class Object;
class Scene;

// A weak handle to an object: it never keeps the object alive, and Get() answers
// nullptr once the object has been removed, even if its slot was reused.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Scene* scene, std::uint32_t index, std::uint32_t generation)
        : scene_(scene), index_(index), generation_(generation) {}

    Object* Get() const;
    bool Exists() const { return Get() != nullptr; }
    Object* operator->() const { return Get(); }
    bool operator==(const ObjectRef&) const = default;
    std::uint32_t Index() const { return index_; }

private:
    Scene* scene_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace crossing::platform
