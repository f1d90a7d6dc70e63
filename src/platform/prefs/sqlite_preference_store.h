#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/prefs/delayed_flush.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/store_path.h"
#include "platform/runtime/dev_log.h"

namespace crossing::platform {

// Preferences kept in an SQLite file that other copies of the game may share. Writes wait in
// memory until Flush, which writes only the keys this copy changed, in one short transaction,
// so nothing is held open between flushes and what another copy saved meanwhile survives.
// Keys this copy has not changed are read from the file, so they show what others saved.
// A file SQLite cannot read as a database is moved aside and replaced by a fresh one; a store
// that cannot be written keeps its values in memory and tries the file again now and then.
// Problems go to the log once.
// A file removed or replaced while the game runs is made or opened again at the next flush.
// Given a flush delay, every change is flushed on a thread of its own within that delay; reads
// and writes may come from any thread. The destructor does not flush: call FinalFlush at quit.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the store at path; problems go to log (which must outlive the store), never
    // thrown. A path that is not a plain file path, or names something other than a regular file,
    // is refused before SQLite sees it.
    SqlitePreferenceStore(std::filesystem::path path, DevLog& log, std::chrono::milliseconds flushDelay = {});
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // The stored int, or fallback when the key is missing or holds a float.
    int GetInt(const std::string& key, int fallback = 0) const override;
    // The stored float, or fallback when the key is missing or holds an int.
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    // Stores an int under key, in memory until the next flush.
    void SetInt(const std::string& key, int value) override;
    // Stores a float under key, in memory until the next flush.
    void SetFloat(const std::string& key, float value) override;
    // Whether the key holds a value of either kind, flushed or not.
    bool HasKey(const std::string& key) const override;
    // Writes the keys whose value differs from what this copy found, in one transaction. When
    // another copy keeps the file busy past a short wait, or the file cannot be written, they stay
    // pending for the next flush (the delayed one tries again by itself).
    void Flush() override;
    // Every key with its value, sorted by key, flushed or not.
    std::map<std::string, PreferenceValue> All() const override;
    // Raised in the file itself, in one transaction with the other changes: what another copy
    // saved meanwhile is compared, not overwritten. When the file cannot be written now, the
    // raise waits with the other changes and reads already count it.
    int RaiseInt(const std::string& key, int value) override;
    // Flushes, waiting up to 5 s for a store another program keeps busy; false with one line when
    // changes are left unsaved.
    bool FinalFlush() override;

    // True while some change is kept only in memory because the file cannot take it: no file,
    // a read-only one, or the last flush refused (the delayed flush tries again).
    bool SavingFails() const override;

    // True when no file is behind the store, so values last only for this run.
    bool InMemoryOnly() const;
    // True while some change has not reached the file.
    bool HasUnsavedWrites() const;

private:
    struct Connection;

    // Closed: no file that takes writes is open, as was said when that was found.
    enum class Trouble { None, Busy, Unwritable, Closed };

    // The folder, the file and its rows, as the store opens.
    void OpenAtStart();
    // Tries again, at most every few flushes, to open the file for writing where it was
    // read-only or could not be opened (a folder made writable, a file's permission given back).
    bool OpenWritableAgain();

    std::unique_ptr<Connection> OpenOrMoveAside();
    void UseMemory(const std::string& reason);
    // Notes what each row holds, and reports in one line the rows that cannot be read.
    void ReadRows();
    void Set(const std::string& key, const PreferenceValue& value);
    std::optional<PreferenceValue> Find(const std::string& key) const;
    std::optional<PreferenceValue> FindInFile(const std::string& key) const;
    void ReportReadError() const;
    // Flushes, and reports a new problem once.
    Trouble FlushAndReport();
    // Writes what is pending, waiting up to busyMs for another writer; with fileMutex_ held.
    Trouble FlushNow(int busyMs, std::string& reason);
    Trouble WriteChanged(const std::map<std::string, PreferenceValue>& writes, std::map<std::string, int>& raises,
                         std::string& reason);
    // Before a flush: when the path no longer names the file opened, opens or makes it again.
    void ReopenIfGone();
    std::size_t UnsavedCount() const;

    std::filesystem::path path_ = {};
    DevLog& log_;
    // Guards the connection and every read or write of the file.
    mutable std::mutex fileMutex_;
    // Guards what is kept in memory: pending_, changed_, raises_ and seen_. Taken after fileMutex_ where
    // both are, and never held while waiting for the file, so a change never waits for the disk.
    mutable std::mutex stateMutex_;
    // Null when the path cannot hold a store at all.
    std::unique_ptr<Connection> connection_{};
    // The file the connection opened.
    std::optional<FileIdentity> identity_ = {};
    // Writes since the last successful Flush; they win over what the file holds.
    std::map<std::string, PreferenceValue> pending_ = {};
    // The keys of pending_ whose value differs from what this copy last saw in the file: only
    // these are written, so a key set to the value it held keeps whatever another copy saved.
    std::set<std::string> changed_ = {};
    // Ints to raise in the file at the next flush, each to at least this value.
    std::map<std::string, int> raises_ = {};
    // What each key held in the file when this copy last read it or wrote it.
    mutable std::map<std::string, PreferenceValue> seen_ = {};
    // The file opened read-only: said once at opening; flushes try to open it for writing.
    bool readOnly_ = false;
    // A path that can never hold a store: nothing is tried again.
    bool pathRefused_ = false;
    std::chrono::milliseconds flushDelay_;
    static constexpr int kFlushesBetweenOpenTries = 10;
    // No new try at opening the file before this; guarded by fileMutex_.
    std::chrono::steady_clock::time_point nextOpenTry_ = {};
    // Whether the file can take changes now, as the last flush found; read by a frame that must
    // not wait for fileMutex_.
    std::atomic<bool> cannotSave_ = false;
    // The last problem reported, so a run of failing flushes gives one line; guarded by fileMutex_.
    Trouble reported_ = Trouble::None;
    // A read failed and was reported; later read failures stay quiet.
    mutable bool readFailed_ = false;
    // Last, so that it stops before the rest goes.
    std::unique_ptr<DelayedFlush> delayed_ = {};
};

}  // namespace crossing::platform
