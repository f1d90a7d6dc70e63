/*
 * Turns a name into a look number, from the first number written in it or else a hash, ignoring
 * the clone suffix.
 */
#include "looks/look_index.h"

#include <cctype>
#include <cstdint>

#include "platform/runtime/scene.h"

namespace crossing {

using platform::Scene;

std::string_view TemplateName(std::string_view name) {
    const std::string_view suffix = Scene::kCloneSuffix;
    if (name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
        name.remove_suffix(suffix.size());
    return name;
}

int LookIndex(std::string_view name, int count) {
    name = TemplateName(name);

    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) continue;
        int number = 0;
        std::size_t end = i;
        // Stopping once number passes count keeps a long run of digits from overflowing: with
        // count 25, "Kind300" stops at 30 and goes on to the hash.
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])) && number <= count)
            number = number * 10 + (name[end++] - '0');
        if (number >= 1 && number <= count) return number - 1;
        break;
    }
    // FNV-1a: stable across runs and machines, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // The count must be above zero, or this remainder is undefined.
    return static_cast<int>(hash % static_cast<std::uint32_t>(count));
}

}  // namespace crossing
