/*
 * Screens a store path, giving the reason it is unusable or an empty string when it passes, and
 * identifies the file behind a path by device and inode, so a file replaced under the same name
 * can be noticed.
 */
#include "platform/prefs/store_path.h"

#include <sys/stat.h>

#include <system_error>

namespace crossing::platform {

namespace {

// SQLite's own limit on a file's full path, in bytes, and the system's on one name in it.
constexpr std::size_t kLongestPath = 511;
constexpr std::size_t kLongestName = 255;

}  // namespace

std::string StorePathProblem(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (name.empty()) return "no file is named";
    if (name == ":memory:") return "it names SQLite's in-memory database, which keeps nothing; pass a file path";
    if (name.starts_with("file:")) return "SQLite would read it as a URI; pass a plain file path";
    std::error_code error;
    const std::string absolute = std::filesystem::absolute(path, error).string();
    // Measured on the absolute path: a 20-byte relative name under a 500-byte folder makes 521 and
    // is refused.
    if (absolute.size() > kLongestPath)
        return "path too long: " + std::to_string(absolute.size()) + " bytes, at most " + std::to_string(kLongestPath);
    // A 300-byte name can fit the total limit yet still exceed the limit for one name.
    for (const auto& part : path)
        if (part.string().size() > kLongestName)
            return "path too long: a name in it has " + std::to_string(part.string().size()) + " bytes, at most " +
                   std::to_string(kLongestName);
    struct stat found {};
    // A failed stat passes too, so a file not yet created is accepted; links are followed to their
    // target.
    if (::stat(name.c_str(), &found) != 0 || S_ISREG(found.st_mode)) return "";
    if (S_ISDIR(found.st_mode)) return "it is a folder, not a file";
    return "it is not a regular file (a device, a FIFO or a socket)";
}

// Empty when stat fails, as for a removed file.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat found {};
    if (::stat(path.c_str(), &found) != 0) return std::nullopt;
    return FileIdentity{found.st_dev, found.st_ino};
}

}  // namespace crossing::platform
