#pragma once

#include <algorithm>
#include <vector>

namespace crossing::platform {

// Every live component of one kind in a scene, in the order they were attached; the
// components add and remove themselves, so a pass made every frame over them costs what
// they number, not what the scene holds. Kept as the scene service
// Shared<ComponentList<T>>().
template <class T>
class ComponentList {
public:
    void Add(T& component) { items_.push_back(&component); }
    void Remove(T& component) {
        const auto it = std::find(items_.begin(), items_.end(), &component);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace crossing::platform
