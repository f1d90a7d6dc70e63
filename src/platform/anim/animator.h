/*
 * Keeps an object's animation parameters in one map from name to a value of one of three types.
 * Setters replace the value together with its type, and typed getters share one lookup.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/runtime/component.h"

namespace crossing::platform {

// Named int, bool and float parameters that the visuals read. A parameter never set
// reads as 0 or false.
class Animator : public Component {
public:
    using Value = std::variant<int, bool, float>;

    void SetInteger(const std::string& name, int value) { parameters_[name] = value; }
    void SetBool(const std::string& name, bool value) { parameters_[name] = value; }
    void SetFloat(const std::string& name, float value) { parameters_[name] = value; }
    int GetInteger(const std::string& name) const { return Get<int>(name); }
    bool GetBool(const std::string& name) const { return Get<bool>(name); }
    float GetFloat(const std::string& name) const { return Get<float>(name); }
    const std::map<std::string, Value>& Parameters() const { return parameters_; }

private:
    template <class T>
    T Get(const std::string& name) const {
        // A lookup with find leaves the map as it was, where operator[] would add an entry for
        // each unknown name.
        auto it = parameters_.find(name);
        if (it == parameters_.end()) return T{};
        // The type must match exactly: a parameter set with SetInteger reads as 0 through
        // GetFloat, without conversion.
        const T* value = std::get_if<T>(&it->second);
        return value != nullptr ? *value : T{};
    }
    std::map<std::string, Value> parameters_;
};

}  // namespace crossing::platform
