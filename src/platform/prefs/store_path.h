#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace crossing::platform {

// Why path cannot name a store file ("" when it can): a name SQLite reads as something else
// (":memory:", a "file:" URI), a path longer than SQLite takes, or something there already
// that is not a regular file (a folder, a device, a FIFO). Checked before SQLite touches it.
std::string StorePathProblem(const std::filesystem::path& path);

// Which file a path names now, so that a store can tell its file was removed or replaced.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file path names now; nullopt when there is none.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace crossing::platform
