#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/prefs/preference_store.h"
#include "platform/runtime/dev_log.h"

namespace crossing::platform {

// Preferences kept in an SQLite file that other copies of the game may share. Writes wait in
// memory until Flush, which writes only the keys this copy changed, in one short transaction,
// so nothing is held open between flushes and what another copy saved meanwhile survives.
// Keys this copy has not changed are read from the file, so they show what others saved.
// A file SQLite cannot read as a database is moved aside and replaced by a fresh one; a store
// that cannot be written keeps its values in memory for the run. Problems go to the log once.
// The destructor does not flush: writes not yet flushed are lost, so call Flush before quitting.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the store at path; problems go to log (which must outlive the store), never thrown.
    SqlitePreferenceStore(std::filesystem::path path, DevLog& log);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // The stored int, or fallback when the key is missing or holds a float.
    int GetInt(const std::string& key, int fallback = 0) const override;
    // The stored float, or fallback when the key is missing or holds an int.
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    // Stores an int under key, in memory until the next Flush.
    void SetInt(const std::string& key, int value) override;
    // Stores a float under key, in memory until the next Flush.
    void SetFloat(const std::string& key, float value) override;
    // Whether the key holds a value of either kind, flushed or not.
    bool HasKey(const std::string& key) const override;
    // Writes the keys whose value differs from what this copy found, in one transaction. When
    // another copy keeps the file busy past a short wait, or the file cannot be written, they stay
    // pending for the next Flush.
    void Flush() override;
    // Every key with its value, sorted by key, flushed or not.
    std::map<std::string, PreferenceValue> All() const override;

    // True when no file is behind the store, so values last only for this run.
    bool InMemoryOnly() const { return connection_ == nullptr; }
    // True while some change has not reached the file.
    bool HasUnsavedWrites() const { return !changed_.empty(); }

private:
    struct Connection;

    enum class Trouble { None, Busy, Unwritable };

    std::unique_ptr<Connection> OpenOrMoveAside();
    void UseMemory(const std::string& reason);
    // Notes what each row holds, and reports in one line the rows that cannot be read.
    void ReadRows();
    void Set(const std::string& key, const PreferenceValue& value);
    std::optional<PreferenceValue> Find(const std::string& key) const;
    void ReportReadError() const;
    Trouble WriteChanged(std::string& reason);

    std::filesystem::path path_ = {};
    DevLog& log_;
    // Null when the path cannot hold a store at all.
    std::unique_ptr<Connection> connection_{};
    // Writes since the last successful Flush; they win over what the file holds.
    std::map<std::string, PreferenceValue> pending_ = {};
    // The keys of pending_ whose value differs from what this copy last saw in the file: only
    // these are written, so a key set to the value it held keeps whatever another copy saved.
    std::set<std::string> changed_ = {};
    // What each key held in the file when this copy last read it or wrote it.
    mutable std::map<std::string, PreferenceValue> seen_ = {};
    // The file opened read-only: said once at opening, and flushes are not tried.
    bool readOnly_ = false;
    // The last problem reported, so a run of failing flushes gives one line.
    Trouble reported_ = Trouble::None;
    // A read failed and was reported; later read failures stay quiet.
    mutable bool readFailed_ = false;
};

}  // namespace crossing::platform
