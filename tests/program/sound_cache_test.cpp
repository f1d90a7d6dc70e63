/*
 * Checks which folder is chosen for cached sound from a table of environment variables. The lookup
 * is passed in as a function, so the real environment plays no part.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "program/sound_cache.h"

namespace crossing {
namespace {

TEST(SoundCacheFolder, FollowsTheCacheVariableThenHomeAndIgnoresRelativeFolders) {
    struct Case {
        // A variable left out of the map is unset, which differs from one set to an empty string;
        // both fall back to HOME.
        std::map<std::string, std::string> variables;
        std::optional<std::filesystem::path> folder;
    };
    const Case cases[] = {
        {{{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/crossing/sound"},
        {{{"HOME", "/h"}}, "/h/.cache/crossing/sound"},
        {{{"XDG_CACHE_HOME", "relative"}, {"HOME", "/h"}}, "/h/.cache/crossing/sound"},
        {{{"XDG_CACHE_HOME", ""}, {"HOME", "/h"}}, "/h/.cache/crossing/sound"},
        {{{"HOME", "relative"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto environment = [&c](const std::string& name) -> std::optional<std::string> {
            const auto found = c.variables.find(name);
            return found != c.variables.end() ? std::optional<std::string>(found->second) : std::nullopt;
        };
        // With no absolute folder to build on, the answer must be nullopt, not a relative path.
        EXPECT_EQ(SoundCacheFolder(environment), c.folder) << (c.folder ? c.folder->string() : "none");
    }
}

}  // namespace
}  // namespace crossing
