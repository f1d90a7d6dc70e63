#include "platform/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

namespace crossing::platform {

namespace {

namespace fs = std::filesystem;

// The version kCreateSchema writes into PRAGMA user_version.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    // No declared type, so each value keeps the storage class it was bound with.
    " value);"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// A rollback journal with full syncs: a crash mid-write loses nothing already committed.
constexpr const char* kDurability = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;";
constexpr const char* kSelectOne = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr std::string_view kIntKind = "int";
constexpr std::string_view kFloatKind = "float";
// Another copy of the game holding the file briefly should not count as a failure.
constexpr int kBusyTimeoutMs = 2000;

enum class OpenStatus { Ok, NotAStore, Unavailable };

// Whether an error says the file's contents are not a store, rather than that the file is out of reach.
bool IsContentError(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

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

// The value whose kind is in column kindColumn and whose value follows it; nullopt for an unknown kind.
std::optional<PreferenceValue> ReadValue(sqlite3_stmt* statement, int kindColumn) {
    const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(statement, kindColumn));
    const std::string_view kind = kindText ? kindText : "";
    const int valueColumn = kindColumn + 1;
    if (kind == kIntKind) return PreferenceValue{sqlite3_column_int(statement, valueColumn)};
    if (kind != kFloatKind) return std::nullopt;
    // SQLite binds a NaN as NULL.
    if (sqlite3_column_type(statement, valueColumn) == SQLITE_NULL) {
        return PreferenceValue{std::numeric_limits<float>::quiet_NaN()};
    }
    return PreferenceValue{static_cast<float>(sqlite3_column_double(statement, valueColumn))};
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

}  // namespace

struct SqlitePreferenceStore::Connection {
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* statement : {selectOne, selectAll, upsert}) sqlite3_finalize(statement);
        // Closing with a transaction open rolls it back: only Flush makes writes permanent.
        sqlite3_close_v2(db);
    }

    OpenStatus Open(const fs::path& path, std::string& reason);

    sqlite3* db = nullptr;
    sqlite3_stmt* selectOne = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* upsert = nullptr;
};

OpenStatus SqlitePreferenceStore::Connection::Open(const fs::path& path, std::string& reason) {
    const auto fail = [&](int code) {
        reason = sqlite3_errmsg(db);
        return IsContentError(code) ? OpenStatus::NotAStore : OpenStatus::Unavailable;
    };
    int code = sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    int version = 0;
    code = QueryFirstRow(db, "PRAGMA user_version", [&](sqlite3_stmt* row) { version = sqlite3_column_int(row, 0); });
    if (code != SQLITE_OK) return fail(code);
    int tables = 0;
    code = QueryFirstRow(db, "SELECT count(*) FROM sqlite_master",
                         [&](sqlite3_stmt* row) { tables = sqlite3_column_int(row, 0); });
    if (code != SQLITE_OK) return fail(code);
    if (sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        return OpenStatus::Unavailable;
    }
    code = sqlite3_exec(db, kDurability, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);

    if (tables == 0 && version == 0) {
        code = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return fail(code);
    } else if (version != kSchemaVersion) {
        reason = "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion);
        return OpenStatus::NotAStore;
    } else {
        std::string check;
        code = QueryFirstRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            check = text ? text : "";
        });
        if (code != SQLITE_OK) return fail(code);
        if (check != "ok") {
            // quick_check reports one problem a line; the log wants a single line.
            std::replace(check.begin(), check.end(), '\n', ' ');
            reason = check;
            return OpenStatus::NotAStore;
        }
    }

    // Preparing also checks the schema: a table with other columns or no unique key fails here.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelectOne, &selectOne}, {kSelectAll, &selectAll}, {kUpsert, &upsert}};
    for (const auto& [sql, statement] : statements) {
        code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) return fail(code);
    }
    return OpenStatus::Ok;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, DevLog& log)
    : path_(std::move(path)), log_(log) {
    const fs::path folder = path_.parent_path();
    std::error_code folderError;
    if (!folder.empty()) fs::create_directories(folder, folderError);
    if (folderError) {
        UseMemory("cannot create folder " + folder.string() + ": " + folderError.message());
        return;
    }

    auto connection = std::make_unique<Connection>();
    std::string reason;
    OpenStatus status = connection->Open(path_, reason);
    if (status == OpenStatus::NotAStore) {
        connection.reset();
        const fs::path destination = FreeCorruptPath(path_);
        std::error_code error;
        fs::rename(path_, destination, error);
        if (error) {
            log_.Write("Preferences: " + path_.string() + " could not be read as a preference store (" + reason +
                       ") and could not be moved to " + destination.string() + " (" + error.message() +
                       "); defaults apply and values are kept in memory for this run.");
            memory_.emplace();
            return;
        }
        log_.Write("Preferences: " + path_.string() + " could not be read as a preference store (" + reason +
                   "); moved it to " + destination.string() + " and started a fresh store, so defaults apply.");
        connection = std::make_unique<Connection>();
        status = connection->Open(path_, reason);
    }
    if (status != OpenStatus::Ok) {
        UseMemory(reason);
        return;
    }
    connection_ = std::move(connection);
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

int SqlitePreferenceStore::GetInt(const std::string& key, int fallback) const {
    if (memory_) return memory_->GetInt(key, fallback);
    const std::optional<PreferenceValue> value = Find(key);
    const int* stored = value ? std::get_if<int>(&*value) : nullptr;
    return stored ? *stored : fallback;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float fallback) const {
    if (memory_) return memory_->GetFloat(key, fallback);
    const std::optional<PreferenceValue> value = Find(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : fallback;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    if (memory_) return memory_->SetInt(key, value);
    Store(key, value);
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    if (memory_) return memory_->SetFloat(key, value);
    Store(key, value);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    if (memory_) return memory_->HasKey(key);
    return Find(key).has_value();
}

void SqlitePreferenceStore::Flush() {
    if (memory_) return;
    const bool pending = sqlite3_get_autocommit(connection_->db) == 0;
    if (pending && sqlite3_exec(connection_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportError("save the preferences");
    }
}

std::map<std::string, PreferenceValue> SqlitePreferenceStore::All() const {
    if (memory_) return memory_->All();
    std::map<std::string, PreferenceValue> values;
    sqlite3_stmt* statement = connection_->selectAll;
    const ResetOnExit reset(statement);
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int keySize = sqlite3_column_bytes(statement, 0);
        if (auto value = ReadValue(statement, 1)) values.emplace(std::string(key, keySize), *value);
    }
    if (code != SQLITE_DONE) ReportError("list the preferences");
    return values;
}

void SqlitePreferenceStore::UseMemory(const std::string& reason) {
    log_.Write("Preferences: cannot use " + path_.string() + " (" + reason +
               "); values are kept in memory for this run and will not be saved.");
    memory_.emplace();
}

std::optional<PreferenceValue> SqlitePreferenceStore::Find(const std::string& key) const {
    sqlite3_stmt* statement = connection_->selectOne;
    const ResetOnExit reset(statement);
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return ReadValue(statement, 0);
    if (code != SQLITE_DONE) ReportError("read " + key);
    return std::nullopt;
}

void SqlitePreferenceStore::Store(const std::string& key, const PreferenceValue& value) {
    sqlite3* db = connection_->db;
    // The first write after a flush opens the transaction that the next Flush commits.
    if (sqlite3_get_autocommit(db) != 0 && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportError("store " + key);
        return;
    }
    sqlite3_stmt* statement = connection_->upsert;
    const ResetOnExit reset(statement);
    BindText(statement, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        BindText(statement, 2, kIntKind);
        sqlite3_bind_int(statement, 3, *number);
    } else {
        BindText(statement, 2, kFloatKind);
        sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(value)));
    }
    if (sqlite3_step(statement) != SQLITE_DONE) ReportError("store " + key);
}

void SqlitePreferenceStore::ReportError(const std::string& action) const {
    log_.Write("Preferences: could not " + action + " in " + path_.string() + ": " + sqlite3_errmsg(connection_->db));
}

}  // namespace crossing::platform
