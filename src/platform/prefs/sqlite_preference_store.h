#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_store.h"
#include "platform/runtime/dev_log.h"

namespace crossing::platform {

// Preferences kept in an SQLite file. A file that is not a readable store is moved aside and
// replaced by a fresh one; a path that cannot be used at all keeps the values in memory.
// The destructor does not commit: writes not yet flushed are lost, so call Flush before quitting.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the store at path; problems go to log (which must outlive the store), never thrown.
    SqlitePreferenceStore(std::filesystem::path path, DevLog& log);
    // Closes the file, rolling back any write made since the last Flush.
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // The stored int, or fallback when the key is missing or holds a float.
    int GetInt(const std::string& key, int fallback = 0) const override;
    // The stored float, or fallback when the key is missing or holds an int.
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    // Stores an int under key, inside the transaction the next Flush commits.
    void SetInt(const std::string& key, int value) override;
    // Stores a float under key, inside the transaction the next Flush commits.
    void SetFloat(const std::string& key, float value) override;
    // Whether the key holds a value of either kind, flushed or not.
    bool HasKey(const std::string& key) const override;
    // Commits every write since the last Flush; does nothing when none is pending.
    void Flush() override;
    // Every key with its value, sorted by key, flushed or not.
    std::map<std::string, PreferenceValue> All() const override;

    // True when the file could not be used, so values last only for this run.
    bool InMemoryOnly() const { return memory_.has_value(); }

private:
    struct Connection;

    void UseMemory(const std::string& reason);
    std::optional<PreferenceValue> Find(const std::string& key) const;
    void Store(const std::string& key, const PreferenceValue& value);
    void ReportError(const std::string& action) const;

    std::filesystem::path path_ = {};
    DevLog& log_;
    // Exactly one of these is set once the constructor has run.
    std::unique_ptr<Connection> connection_{};
    std::optional<MemoryPreferenceStore> memory_ = {};
};

}  // namespace crossing::platform
