#include "platform/runtime/tag.h"

#include <mutex>
#include <ostream>
#include <unordered_map>

namespace crossing::platform {

namespace {

// Every tag name the process has seen, each with its id. Entries are only ever added,
// and a tag answers nothing but its name and equality, so scenes sharing the pool
// cannot tell what else was interned or in which order.
struct TagPool {
    std::mutex guard;
    // Node-based: a name's address stays put as the pool grows, so a Tag can keep it.
    std::unordered_map<std::string, std::uint32_t> ids;
};

TagPool& Pool() {
    static TagPool pool;
    return pool;
}

}  // namespace

Tag Tag::Intern(std::string_view name) {
    if (name.empty()) return Tag();
    TagPool& pool = Pool();
    const std::lock_guard lock(pool.guard);
    const auto entry = pool.ids.try_emplace(std::string(name), static_cast<std::uint32_t>(pool.ids.size() + 1)).first;
    return Tag(entry->second, &entry->first);
}

const std::string& Tag::Name() const {
    static const std::string none;
    return name_ != nullptr ? *name_ : none;
}

std::ostream& operator<<(std::ostream& out, const Tag& tag) { return out << tag.Name(); }

}  // namespace crossing::platform
