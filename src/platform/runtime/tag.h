#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace crossing::platform {

// An object's tag. The name is interned once, so comparing two tags compares two
// integers; the same text always gives an equal tag. The default tag has the empty name.
class Tag {
public:
    constexpr Tag() = default;
    // Implicit, so templates and the console can still tag and look up by text.
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view> Tag(const Text& name)
        : Tag(Intern(std::string_view(name))) {}

    const std::string& Name() const;
    bool operator==(const Tag& other) const { return id_ == other.id_; }
    // Compares by name: for tests and text from outside, never for per-step code.
    template <class Text>
    requires std::convertible_to<const Text&, std::string_view>
    bool operator==(const Text& name) const { return Name() == std::string_view(name); }

private:
    Tag(std::uint32_t id, const std::string* name) : id_(id), name_(name) {}
    static Tag Intern(std::string_view name);

    std::uint32_t id_ = 0;
    const std::string* name_ = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Tag& tag);

}  // namespace crossing::platform
