#include "platform/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace crossing::platform {

namespace {

namespace fs = std::filesystem;

// The version kCreateSchema writes into PRAGMA user_version.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    // No declared type, so each value keeps the storage class it was bound with.
    " value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// A write-ahead log synced at every commit: a crash keeps every finished flush, readers never wait
// for a writer, and a writer waits only for another writer's few-millisecond transaction. Where the
// log cannot be made (some read-only folders) the file keeps its rollback journal, also fully synced.
#if defined(__EMSCRIPTEN__)
// A page keeps its store in one file that is copied to the browser's storage after each
// flush; a write-ahead log beside it would hold the newest values outside that file.
constexpr const char* kJournal = "PRAGMA journal_mode = DELETE";
#else
constexpr const char* kJournal = "PRAGMA journal_mode = WAL";
#endif
constexpr const char* kSync = "PRAGMA synchronous = FULL";
constexpr const char* kSelectOne = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs ORDER BY key";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// Keeps what the file holds when it is already an int at least as large.
constexpr const char* kRaise =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, 'int', ?2)"
    " ON CONFLICT (key) DO UPDATE SET kind = 'int', value = excluded.value"
    " WHERE prefs.kind <> 'int' OR typeof(prefs.value) <> 'integer' OR prefs.value < excluded.value";
constexpr std::string_view kIntKind = "int";
constexpr std::string_view kFloatKind = "float";
// Another copy's flush takes milliseconds; waiting longer would only stall this copy's frame.
constexpr int kBusyTimeoutMs = 250;
// Opening happens once, before the first frame: another copy making or checking the store on a busy
// machine may hold it longer than a flush, and giving up would leave this run with no saved values.
constexpr int kOpenBusyTimeoutMs = 5000;
// At quit nothing else waits for the store, and what is not written now is lost.
constexpr int kFinalBusyTimeoutMs = 5000;
// How many unreadable rows the opening line names before it only counts them.
constexpr std::size_t kRowsNamed = 3;

enum class OpenStatus { Ok, NotAStore, Unavailable };

// Whether an error says the file's contents are not a store, rather than that the file is out of reach.
bool IsContentError(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA: return true;
        default: return false;
    }
}

bool IsBusy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Runs fixed SQL and hands its first row to read; returns SQLITE_OK once a row was read.
template <typename Read>
int QueryFirstRow(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            read(statement);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Resets a statement on scope exit so that it holds no lock between calls.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_ = nullptr;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A row as read: its value, or why it cannot be one.
struct DecodedRow {
    std::optional<PreferenceValue> value = {};
    std::string problem = {};
};

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

// Out-of-range numbers load as the nearest value their kind can hold: judging them is the reader's job.
DecodedRow DecodeRow(sqlite3_stmt* statement, int kindColumn) {
    const std::string kind = ColumnText(statement, kindColumn);
    const int valueColumn = kindColumn + 1;
    const int type = sqlite3_column_type(statement, valueColumn);
    if (kind == kIntKind) {
        if (type != SQLITE_INTEGER) return {{}, std::string("an int holding ") + TypeName(type)};
        const std::int64_t stored = sqlite3_column_int64(statement, valueColumn);
        const std::int64_t kept =
            std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return {PreferenceValue{static_cast<int>(kept)}, {}};
    }
    if (kind == kFloatKind) {
        // SQLite binds a NaN as NULL.
        if (type == SQLITE_NULL) return {PreferenceValue{std::numeric_limits<float>::quiet_NaN()}, {}};
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
            return {{}, std::string("a float holding ") + TypeName(type)};
        }
        const double stored = sqlite3_column_double(statement, valueColumn);
        constexpr double kLargest = std::numeric_limits<float>::max();
        if (std::abs(stored) > kLargest) {
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            return {PreferenceValue{stored > 0 ? kInfinity : -kInfinity}, {}};
        }
        return {PreferenceValue{static_cast<float>(stored)}, {}};
    }
    return {{}, "unknown kind '" + kind + "'"};
}

// The first of <path>.corrupt, <path>.corrupt.1, <path>.corrupt.2, ... that is not taken.
fs::path FreeCorruptPath(const fs::path& path) {
    const auto taken = [](const fs::path& candidate) {
        std::error_code ignored;
        return fs::exists(fs::symlink_status(candidate, ignored));
    };
    fs::path candidate = path;
    candidate += ".corrupt";
    for (int n = 1; taken(candidate); ++n) {
        candidate = path;
        candidate += ".corrupt." + std::to_string(n);
    }
    return candidate;
}

// Text from the file or from SQLite about it, made fit for one log line: a damaged store can put
// line breaks and any other bytes into a key or an error message.
std::string OneLine(std::string_view text) {
    constexpr std::size_t kLongest = 200;
    std::string line;
    for (const char c : text.substr(0, kLongest)) {
        const auto byte = static_cast<unsigned char>(c);
        line += byte < 0x20 || byte == 0x7f ? ' ' : c;
    }
    if (text.size() > kLongest) line += "...";
    return line;
}

// A file: URI naming path, every byte but the plainest percent-encoded so none reads as a URI's syntax.
std::string FileUri(const fs::path& path) {
    const std::string absolute = fs::absolute(path).string();
    std::string uri = "file:";
    for (const char c : absolute) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += c;
        } else {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += {'%', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    return uri;
}

}  // namespace

struct SqlitePreferenceStore::Connection {
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* statement : {selectOne, selectAll, upsert, raise}) sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }

    // Opens name, a path or (with SQLITE_OPEN_URI) a file: URI.
    OpenStatus Open(const std::string& name, int flags, std::string& reason);

    sqlite3* db = nullptr;
    sqlite3_stmt* selectOne = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* raise = nullptr;
    bool readOnly = false;
};

OpenStatus SqlitePreferenceStore::Connection::Open(const std::string& name, int flags, std::string& reason) {
    const auto fail = [&](int code) {
        reason = OneLine(sqlite3_errmsg(db));
        return IsContentError(code) ? OpenStatus::NotAStore : OpenStatus::Unavailable;
    };
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    // One statement, so one snapshot: read apart, another copy could create the store in between,
    // and its table without its version would look like a foreign file.
    int version = 0;
    int tables = 0;
    code = QueryFirstRow(db, "SELECT user_version, (SELECT count(*) FROM sqlite_master) FROM pragma_user_version",
                         [&](sqlite3_stmt* row) {
                             version = sqlite3_column_int(row, 0);
                             tables = sqlite3_column_int(row, 1);
                         });
    if (code != SQLITE_OK) return fail(code);
    readOnly = sqlite3_db_readonly(db, "main") == 1;

    if (tables == 0 && version == 0) {
        if (readOnly) {
            reason = "the file is read-only and holds no store";
            return OpenStatus::Unavailable;
        }
        code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            // The reason is the failing statement's: the rollback's own message would replace it.
            const OpenStatus status = fail(code);
            if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return status;
        }
    } else if (version != kSchemaVersion) {
        reason = "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion);
        return OpenStatus::NotAStore;
    } else {
        std::string check;
        // A row breaking the kind check is one unreadable row, skipped later, not a damaged file.
        sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
        code = QueryFirstRow(db, "PRAGMA integrity_check", [&](sqlite3_stmt* row) { check = ColumnText(row, 0); });
        sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code);
        if (check != "ok") {
            // integrity_check reports one problem a line; the log wants a single line.
            reason = OneLine(check);
            return OpenStatus::NotAStore;
        }
    }

    // Preparing also checks the schema: a table with other columns or no unique key fails here.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelectOne, &selectOne}, {kSelectAll, &selectAll}, {kUpsert, &upsert}, {kRaise, &raise}};
    for (const auto& [sql, statement] : statements) {
        code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }
    if (!readOnly) {
        // Set only once the file is known to be a store: a file moved aside keeps its bytes. Keeping the
        // current journal is safe too, so a log that cannot be made is no failure.
        sqlite3_exec(db, kJournal, nullptr, nullptr, nullptr);
        code = sqlite3_exec(db, kSync, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return OpenStatus::Ok;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, DevLog& log,
                                             std::chrono::milliseconds flushDelay)
    : path_(std::move(path)), log_(log), flushDelay_(flushDelay) {
    cannotSave_ = true;
    if (const std::string problem = StorePathProblem(path_); !problem.empty()) {
        pathRefused_ = true;
        UseMemory(problem);
        return;
    }
    OpenAtStart();
#if !defined(__EMSCRIPTEN__)
    // A page flushes after every frame; it has no threads to flush on. A store without a
    // writable file gets one too: its flushes keep trying to open the file again.
    if (flushDelay.count() > 0) {
        delayed_ = std::make_unique<DelayedFlush>(flushDelay, [this] { return FlushAndReport() == Trouble::None; });
    }
#endif
}

void SqlitePreferenceStore::OpenAtStart() {
    const fs::path folder = path_.parent_path();
    std::error_code folderError;
    if (!folder.empty()) fs::create_directories(folder, folderError);
    if (folderError) {
        UseMemory("cannot create folder " + folder.string() + ": " + folderError.message());
        return;
    }
    connection_ = OpenOrMoveAside();
    if (connection_ == nullptr) return;
    identity_ = IdentityOf(path_);
    readOnly_ = connection_->readOnly;
    cannotSave_ = readOnly_;
    if (readOnly_) {
        log_.Write("Preferences: " + path_.string() +
                   " is read-only; its values are used, and changes are kept in memory until it can be written.");
    }
    ReadRows();
}

bool SqlitePreferenceStore::OpenWritableAgain() {
    if (pathRefused_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextOpenTry_) return false;
    nextOpenTry_ = now + flushDelay_ * kFlushesBetweenOpenTries;
    std::error_code ignored;
    const bool existed = fs::exists(fs::symlink_status(path_, ignored));
    if (!path_.parent_path().empty()) fs::create_directories(path_.parent_path(), ignored);
    auto connection = std::make_unique<Connection>();
    std::string reason;
    if (connection->Open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason) != OpenStatus::Ok ||
        connection->readOnly) {
        connection.reset();
        // A store that could not be made leaves nothing behind: an empty file would be taken for one.
        if (!existed)
            for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path_.string() + suffix, ignored);
        return false;
    }
    connection_ = std::move(connection);
    readOnly_ = false;
    identity_ = IdentityOf(path_);
    log_.Write("Preferences: " + path_.string() + " can be written now; the changes kept in memory are saved to it.");
    return true;
}

SqlitePreferenceStore::~SqlitePreferenceStore() { delayed_.reset(); }

bool SqlitePreferenceStore::InMemoryOnly() const {
    const std::lock_guard file(fileMutex_);
    return connection_ == nullptr;
}

bool SqlitePreferenceStore::SavingFails() const { return cannotSave_ && HasUnsavedWrites(); }

bool SqlitePreferenceStore::HasUnsavedWrites() const {
    const std::lock_guard state(stateMutex_);
    return !changed_.empty() || !raises_.empty();
}

std::unique_ptr<SqlitePreferenceStore::Connection> SqlitePreferenceStore::OpenOrMoveAside() {
    std::error_code ignored;
    const bool existed = fs::exists(fs::symlink_status(path_, ignored));
    auto connection = std::make_unique<Connection>();
    std::string reason;
    OpenStatus status = connection->Open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
    if (status == OpenStatus::NotAStore) {
        connection.reset();
        const fs::path destination = FreeCorruptPath(path_);
        std::error_code error;
        fs::rename(path_, destination, error);
        if (error) {
            log_.Write("Preferences: " + path_.string() + " could not be read as a preference store (" + reason +
                       ") and could not be moved to " + destination.string() + " (" + error.message() +
                       "); defaults apply and values are kept in memory for this run.");
            return nullptr;
        }
        log_.Write("Preferences: " + path_.string() + " could not be read as a preference store (" + reason +
                   "); moved it to " + destination.string() + " and started a fresh store, so defaults apply.");
        connection = std::make_unique<Connection>();
        status = connection->Open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
    }
    if (status != OpenStatus::Ok && !existed) {
        // A store that could not be made leaves nothing behind: an empty file would be taken for one.
        connection.reset();
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path_.string() + suffix, ignored);
    }
    if (status == OpenStatus::Unavailable && fs::is_regular_file(path_, ignored)) {
        // A file in a folder that refuses the log beside it can still be read, as a file nobody changes.
        auto reader = std::make_unique<Connection>();
        std::string ignoredReason;
        if (reader->Open(FileUri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, ignoredReason) ==
            OpenStatus::Ok) {
            reader->readOnly = true;
            return reader;
        }
    }
    if (status != OpenStatus::Ok) {
        UseMemory(reason);
        return nullptr;
    }
    return connection;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int fallback) const {
    const std::optional<PreferenceValue> value = Find(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : fallback;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float fallback) const {
    const std::optional<PreferenceValue> value = Find(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : fallback;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void SqlitePreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
    {
        const std::lock_guard state(stateMutex_);
        pending_.insert_or_assign(key, value);
        // A later value replaces an earlier raise.
        raises_.erase(key);
        // A caller may save every setting when one changes: the others, still as this copy found them,
        // must not overwrite what another copy saved since.
        const auto seen = seen_.find(key);
        if (seen != seen_.end() && seen->second == value) {
            changed_.erase(key);
            return;
        }
        changed_.insert(key);
    }
    if (delayed_ != nullptr) delayed_->Changed();
}

int SqlitePreferenceStore::RaiseInt(const std::string& key, int value) {
    {
        const std::lock_guard state(stateMutex_);
        // An int set and not yet saved is raised with it.
        if (const auto set = pending_.find(key); set != pending_.end() && changed_.contains(key)) {
            if (const int* number = std::get_if<int>(&set->second)) value = std::max(value, *number);
            changed_.erase(key);
        }
        pending_.erase(key);
        const auto [raise, fresh] = raises_.try_emplace(key, value);
        if (!fresh) raise->second = std::max(raise->second, value);
    }
    Flush();
    return GetInt(key, value);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

void SqlitePreferenceStore::Flush() { FlushAndReport(); }

SqlitePreferenceStore::Trouble SqlitePreferenceStore::FlushAndReport() {
    const std::lock_guard file(fileMutex_);
    std::string reason;
    const Trouble trouble = FlushNow(kBusyTimeoutMs, reason);
    // Busy is another copy writing: the file takes changes once it is done.
    if (trouble != Trouble::Busy) cannotSave_ = trouble != Trouble::None || connection_ == nullptr || readOnly_;
    if (trouble == reported_) return trouble;
    reported_ = trouble;
    if (trouble == Trouble::Busy) {
        log_.Write("Preferences: another copy of the game is writing " + path_.string() +
                   "; the changes are kept and saved at the next flush.");
    } else if (trouble == Trouble::Unwritable) {
        log_.Write("Preferences: cannot save to " + path_.string() + " (" + reason +
                   "); changes are kept in memory for this run.");
    }
    return trouble;
}

bool SqlitePreferenceStore::FinalFlush() {
    delayed_.reset();
    const std::lock_guard file(fileMutex_);
    std::string reason;
    const Trouble trouble = FlushNow(kFinalBusyTimeoutMs, reason);
    // Changes kept in memory for want of a file were said to be when that was found.
    if (trouble == Trouble::None || trouble == Trouble::Closed) return true;
    const std::size_t unsaved = UnsavedCount();
    const std::string changes = std::to_string(unsaved) + (unsaved == 1 ? " change" : " changes") + " of this run " +
                                (unsaved == 1 ? "was" : "were") + " not saved.";
    if (trouble == Trouble::Busy) {
        log_.Write("Preferences: another program kept " + path_.string() + " busy for 5 s; " + changes);
    } else {
        log_.Write("Preferences: cannot save to " + path_.string() + " (" + reason + "); " + changes);
    }
    return false;
}

std::size_t SqlitePreferenceStore::UnsavedCount() const {
    const std::lock_guard state(stateMutex_);
    return changed_.size() + raises_.size();
}

SqlitePreferenceStore::Trouble SqlitePreferenceStore::FlushNow(int busyMs, std::string& reason) {
    // Without a file that takes writes, changes wait in memory until one can be opened.
    if ((connection_ == nullptr || readOnly_) && HasUnsavedWrites() && !OpenWritableAgain()) return Trouble::Closed;
    if (connection_ == nullptr || readOnly_) return Trouble::None;
    ReopenIfGone();
    if (connection_ == nullptr || readOnly_) return HasUnsavedWrites() ? Trouble::Closed : Trouble::None;
    std::map<std::string, PreferenceValue> writes;
    std::map<std::string, int> raises;
    {
        const std::lock_guard state(stateMutex_);
        for (const std::string& key : changed_) writes.emplace(key, pending_.at(key));
        raises = raises_;
    }
    if (writes.empty() && raises.empty()) return Trouble::None;
    sqlite3_busy_timeout(connection_->db, busyMs);
    const Trouble trouble = WriteChanged(writes, raises, reason);
    sqlite3_busy_timeout(connection_->db, kBusyTimeoutMs);
    if (trouble != Trouble::None) return trouble;

    const std::lock_guard state(stateMutex_);
    // A key changed again while the transaction ran stays pending with its newer value.
    for (const auto& [key, value] : writes) {
        seen_.insert_or_assign(key, value);
        if (const auto set = pending_.find(key); set != pending_.end() && set->second == value) changed_.erase(key);
    }
    for (auto key = pending_.begin(); key != pending_.end();)
        key = changed_.contains(key->first) ? std::next(key) : pending_.erase(key);
    // raises now holds what the file holds for each raised key.
    for (const auto& [key, held] : raises) {
        seen_.insert_or_assign(key, held);
        if (const auto raise = raises_.find(key); raise != raises_.end() && raise->second <= held) raises_.erase(raise);
    }
    return Trouble::None;
}

void SqlitePreferenceStore::ReopenIfGone() {
    const std::optional<FileIdentity> now = IdentityOf(path_);
    if (now == identity_) return;
    const bool removed = !now.has_value();
    // What the log holds goes into the old file, and the log is emptied: a file put in its place
    // must not read this copy's pages as its own.
    sqlite3_wal_checkpoint_v2(connection_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    connection_.reset();
    std::error_code ignored;
    // A log left beside a removed file is this copy's, of the old file: read into a new one, it would
    // bring back pages of the old.
    if (removed)
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(path_.string() + suffix, ignored);
    if (!path_.parent_path().empty()) fs::create_directories(path_.parent_path(), ignored);
    connection_ = OpenOrMoveAside();
    if (connection_ == nullptr) return;
    identity_ = IdentityOf(path_);
    readOnly_ = connection_->readOnly;
    cannotSave_ = readOnly_;
    {
        const std::lock_guard state(stateMutex_);
        if (removed) {
            // The new file is empty: everything this copy knows goes into it, not only its changes.
            for (const auto& [key, value] : seen_) pending_.try_emplace(key, value);
            for (const auto& [key, value] : pending_) changed_.insert(key);
        }
        seen_.clear();
    }
    if (!removed) ReadRows();
    log_.Write("Preferences: " + path_.string() +
               (removed ? " was removed while the game ran; made it again with"
                        : " was replaced while the game ran; saving into it") +
               " this run's values.");
}

std::map<std::string, PreferenceValue> SqlitePreferenceStore::All() const {
    std::map<std::string, PreferenceValue> values;
    {
        const std::lock_guard file(fileMutex_);
        if (connection_ != nullptr) {
            sqlite3_stmt* statement = connection_->selectAll;
            const ResetOnExit reset(statement);
            int code = SQLITE_OK;
            while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
                const DecodedRow row = DecodeRow(statement, 1);
                if (row.value) values.emplace_hint(values.end(), ColumnText(statement, 0), *row.value);
            }
            if (code != SQLITE_DONE) ReportReadError();
        }
    }
    const std::lock_guard state(stateMutex_);
    for (const auto& [key, value] : pending_) values.insert_or_assign(key, value);
    for (const auto& [key, raise] : raises_) {
        const auto found = values.find(key);
        const int* held = found != values.end() ? std::get_if<int>(&found->second) : nullptr;
        values.insert_or_assign(key, held != nullptr ? std::max(*held, raise) : raise);
    }
    return values;
}

void SqlitePreferenceStore::UseMemory(const std::string& reason) {
    // Only a path that can never hold a store is given up on.
    log_.Write("Preferences: cannot use " + path_.string() + " (" + reason + "); values are kept in memory" +
               (pathRefused_ ? " for this run and will not be saved." : " and saved once it can be written."));
}

void SqlitePreferenceStore::ReadRows() {
    sqlite3_stmt* statement = connection_->selectAll;
    const ResetOnExit reset(statement);
    std::size_t unreadable = 0;
    std::string named;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const DecodedRow row = DecodeRow(statement, 1);
        if (row.value) {
            const std::lock_guard state(stateMutex_);
            seen_.emplace_hint(seen_.end(), ColumnText(statement, 0), *row.value);
            continue;
        }
        if (++unreadable <= kRowsNamed) {
            named += (named.empty() ? "" : "; ") + std::string("'") + OneLine(ColumnText(statement, 0)) +
                     "': " + OneLine(row.problem);
        }
    }
    if (unreadable == 0) return;
    log_.Write("Preferences: skipped " + std::to_string(unreadable) + " unreadable row" + (unreadable == 1 ? "" : "s") +
               " in " + path_.string() + " (" + named + (unreadable > kRowsNamed ? "; ..." : "") +
               "); those keys take their defaults.");
}

std::optional<PreferenceValue> SqlitePreferenceStore::Find(const std::string& key) const {
    std::optional<int> raise;
    {
        const std::lock_guard state(stateMutex_);
        if (const auto found = pending_.find(key); found != pending_.end()) return found->second;
        if (const auto found = raises_.find(key); found != raises_.end()) raise = found->second;
    }
    std::optional<PreferenceValue> value;
    {
        const std::lock_guard file(fileMutex_);
        value = FindInFile(key);
    }
    if (!raise) return value;
    const int* held = value ? std::get_if<int>(&*value) : nullptr;
    return PreferenceValue{held != nullptr ? std::max(*held, *raise) : *raise};
}

std::optional<PreferenceValue> SqlitePreferenceStore::FindInFile(const std::string& key) const {
    if (connection_ == nullptr) return std::nullopt;
    sqlite3_stmt* statement = connection_->selectOne;
    const ResetOnExit reset(statement);
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    std::optional<PreferenceValue> value = code == SQLITE_ROW ? DecodeRow(statement, 0).value : std::nullopt;
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        ReportReadError();
        return value;
    }
    const std::lock_guard state(stateMutex_);
    if (value)
        seen_.insert_or_assign(key, *value);
    else
        seen_.erase(key);
    return value;
}

void SqlitePreferenceStore::ReportReadError() const {
    if (readFailed_) return;
    readFailed_ = true;
    log_.Write("Preferences: could not read " + path_.string() + " (" + OneLine(sqlite3_errmsg(connection_->db)) +
               "); missing values take their defaults.");
}

SqlitePreferenceStore::Trouble SqlitePreferenceStore::WriteChanged(const std::map<std::string, PreferenceValue>& writes,
                                                                   std::map<std::string, int>& raises,
                                                                   std::string& reason) {
    sqlite3* db = connection_->db;
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto write = writes.begin(); code == SQLITE_OK && write != writes.end(); ++write) {
        sqlite3_stmt* statement = connection_->upsert;
        const ResetOnExit reset(statement);
        BindText(statement, 1, write->first);
        if (const int* number = std::get_if<int>(&write->second)) {
            BindText(statement, 2, kIntKind);
            sqlite3_bind_int(statement, 3, *number);
        } else {
            BindText(statement, 2, kFloatKind);
            sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(write->second)));
        }
        code = sqlite3_step(statement);
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    for (auto raise = raises.begin(); code == SQLITE_OK && raise != raises.end(); ++raise) {
        {
            sqlite3_stmt* statement = connection_->raise;
            const ResetOnExit reset(statement);
            BindText(statement, 1, raise->first);
            sqlite3_bind_int(statement, 2, raise->second);
            code = sqlite3_step(statement);
        }
        if (code != SQLITE_DONE) break;
        // What the file holds now, larger than the raise when another copy saved more.
        sqlite3_stmt* statement = connection_->selectOne;
        const ResetOnExit reset(statement);
        BindText(statement, 1, raise->first);
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const std::optional<PreferenceValue> held = DecodeRow(statement, 0).value;
            if (const int* number = held ? std::get_if<int>(&*held) : nullptr) raise->second = *number;
            code = SQLITE_OK;
        }
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return Trouble::None;
    reason = OneLine(sqlite3_errmsg(db));
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return IsBusy(code) ? Trouble::Busy : Trouble::Unwritable;
}

}  // namespace crossing::platform
