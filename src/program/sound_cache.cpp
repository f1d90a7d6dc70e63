/*
 * Picks the sound cache folder from two environment variables, taking the first that holds an
 * absolute path.
 */
#include "program/sound_cache.h"

namespace crossing {

std::optional<std::filesystem::path> SoundCacheFolder(const platform::Environment& environment) {
    // The XDG rule: a relative value is to be ignored.
    const auto absolute = [&](const char* name) -> std::optional<std::filesystem::path> {
        const std::optional<std::string> value = environment(name);
        if (!value || value->empty() || !std::filesystem::path(*value).is_absolute()) return std::nullopt;
        return std::filesystem::path(*value);
    };
    // With XDG_CACHE_HOME=/tmp/c the result is /tmp/c/crossing/sound; with the relative value "c",
    // HOME decides.
    if (const auto cache = absolute("XDG_CACHE_HOME")) return *cache / "crossing" / "sound";
    if (const auto home = absolute("HOME")) return *home / ".cache" / "crossing" / "sound";
    return std::nullopt;
}

}  // namespace crossing
