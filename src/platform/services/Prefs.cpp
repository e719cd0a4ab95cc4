/*
 * Keeps typed preferences in one SQLite table through statements prepared once per open. Each
 * access goes through EnsureOpen(), which opens the database on first use, and shares the single
 * Store behind S(). Writes first join or start a transaction in BeginWrite(), and Commit(),
 * reached from Save() and Close(), makes them durable. Reads use the same connection, so a Get
 * sees an earlier Set before it is saved. Opening checks the file first; a damaged one is moved
 * aside and the open is tried once more.
 */
#include "platform/services/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"

namespace rt {
namespace {
namespace fs = std::filesystem;

// Stored in the type column, so that an entry is read back only as the kind it was written as.
enum class EntryType { String = 0, Int = 1, Float = 2 };

// Corrupt makes OpenAt() move the file away and retry; Failed leaves the file where it is.
enum class Prepared { Ok, Corrupt, Failed };

// Outside an opening in progress, either db and its statements are all set or all are null,
// because OpenHandle() closes again on failure. Callers that passed EnsureOpen() therefore use the
// statements without a null check.
struct Store {
    sqlite3* db = nullptr;
    std::string path;          // of the open database
    std::string chosenPath;    // from Open(); empty means the data folder's default
    bool openFailed = false;   // a lazy open failed; not retried until Open() or Close()
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
};

Store& S() {
    static Store store;
    return store;
}

// sqlite3_errmsg() describes the latest call on the connection, so call this right after the
// failure, before a ResetOnExit runs or another statement is used.
void LogSqlError(const std::string& what) {
    const Store& s = S();
    Log::Error("Prefs: " + what + " failed in " + s.path + ": " + (s.db ? sqlite3_errmsg(s.db) : "no database"));
}

// Leaves a statement ready for its next use, whichever way the caller returns.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~ResetOnExit() {
        // Without the reset, the next bind on this statement would be refused. Clearing the
        // bindings also releases the copied key and value.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* _stmt;
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // The explicit length keeps zero bytes inside the text; SQLITE_TRANSIENT makes SQLite copy it,
    // so the string need not outlive the call.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
void BindValue(sqlite3_stmt* stmt, int index, const std::string& value) { BindText(stmt, index, value); }
void BindValue(sqlite3_stmt* stmt, int index, int value) { sqlite3_bind_int64(stmt, index, value); }
// A float widens to double exactly, so GetFloat() returns the same value after narrowing.
void BindValue(sqlite3_stmt* stmt, int index, float value) { sqlite3_bind_double(stmt, index, value); }

bool IsCorruption(int rc) {
    // An extended result code carries its primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

void FinalizeAll(Store& s) {
    for (sqlite3_stmt** stmt : {&s.get, &s.set, &s.has, &s.remove, &s.removeAll, &s.begin, &s.commit}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

void CloseHandle(Store& s) {
    // Statements go first, since sqlite3_close() refuses a connection that still has some. Closing
    // rolls back an open transaction, which is why Prefs::Close() commits before coming here.
    FinalizeAll(s);
    sqlite3_close(s.db);
    s.db = nullptr;
}

// Checks the file, sets it up and prepares every statement; tells corruption apart from other failures
// so that only a damaged file is moved aside.
Prepared PrepareDatabase(Store& s) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        // Damage shows in two ways: a readable database with bad pages returns a row other than
        // "ok", while a file that is no database makes this step fail with an error code.
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            // Copied before the finalize, which frees the column's text.
            const std::string result = text ? reinterpret_cast<const char*>(text) : "";
            sqlite3_finalize(check);
            if (result != "ok") {
                std::string summary = result.substr(0, 200);
                std::replace(summary.begin(), summary.end(), '\n', ' ');
                Log::Error("Prefs: integrity check of " + s.path + " failed: " + summary);
                return Prepared::Corrupt;
            }
            // SQLITE_ROW is success here but is not SQLITE_OK, which the test below expects.
            rc = SQLITE_OK;
        } else {
            sqlite3_finalize(check);
        }
    }
    if (rc != SQLITE_OK) {
        LogSqlError("opening");
        return IsCorruption(rc) ? Prepared::Corrupt : Prepared::Failed;
    }

    // A rollback journal keeps every saved value in the one file; FULL syncs it on each commit.
    const char* setup =
        "PRAGMA journal_mode=DELETE;"
        "PRAGMA synchronous=FULL;"
        "PRAGMA busy_timeout=200;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    // The value column has no declared type, so SQLite keeps the storage class of each bind:
    // SetFloat() with 2.0 stays a FLOAT and is not turned into an integer. Lookup() depends on
    // this.
    rc = sqlite3_exec(s.db, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LogSqlError("setting up");
        return IsCorruption(rc) ? Prepared::Corrupt : Prepared::Failed;
    }

    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&s.get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&s.set,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&s.has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&s.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&s.removeAll, "DELETE FROM prefs"},
        {&s.begin, "BEGIN IMMEDIATE"},
        {&s.commit, "COMMIT"},
    };
    for (const auto& [stmt, sql] : statements) {
        // Preparing also checks the table's columns, so a prefs table of another shape fails here
        // and its file is left alone. Statements already prepared are finalized by OpenHandle().
        if (sqlite3_prepare_v2(s.db, sql, -1, stmt, nullptr) != SQLITE_OK) {
            LogSqlError(std::string("preparing \"") + sql + "\"");
            return Prepared::Failed;
        }
    }
    return Prepared::Ok;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Keeps the damaged file (and its journal, which must not be replayed into a fresh file) for inspection.
void MoveAside(const std::string& path) {
    std::string aside = path + ".corrupt-" + TimeStamp();
    std::error_code ec;
    // A second damaged file within the same second gets "-2", then "-3", so an earlier one is not
    // overwritten.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path + ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!fs::exists(from, ec)) continue;
        // The suffix is kept on the new name because SQLite finds a journal by the name of its
        // database.
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            Log::Error("Prefs: cannot move " + from + " aside: " + ec.message() + "; removing it");
            fs::remove(from, ec);
        }
    }
    Log::Error("Prefs: " + path + " was damaged and was moved to " + aside + "; starting with empty preferences");
}

Prepared OpenHandle(Store& s, const std::string& path) {
    s.path = path;
    const int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        LogSqlError("opening");
        // sqlite3_open_v2() usually hands out a connection even when it fails, needed for the
        // message above, and it must still be closed.
        CloseHandle(s);
        return Prepared::Failed;
    }
    const Prepared result = PrepareDatabase(s);
    if (result != Prepared::Ok) CloseHandle(s);
    return result;
}

bool OpenAt(const std::string& path) {
    Store& s = S();
    Prepared result = OpenHandle(s, path);
    if (result == Prepared::Corrupt) {
        MoveAside(path);
        // One retry, now on an absent file that SQLite creates. A second Corrupt counts as a plain
        // failure, so this cannot loop.
        result = OpenHandle(s, path);
    }
    if (result != Prepared::Ok) {
        Log::Error("Prefs: cannot open " + path + "; preferences are not stored");
        return false;
    }
    return true;
}

bool EnsureOpen() {
    Store& s = S();
    if (s.db) return true;
    // Without this flag each Get or Set would try the disk and log again. After a failed Open() it
    // also keeps preferences from going to the default file instead.
    if (s.openFailed) return false;
    const std::string path = s.chosenPath.empty() ? DataFolder::Path() + "/prefs.sqlite" : s.chosenPath;
    s.openFailed = !OpenAt(path);
    return !s.openFailed;
}

// Writes collect in one open transaction until Save() commits it.
bool BeginWrite() {
    Store& s = S();
    if (!EnsureOpen()) return false;
    // Autocommit is off while a transaction is open, so this write joins the one under way.
    if (!sqlite3_get_autocommit(s.db)) return true;
    ResetOnExit reset(s.begin);
    // BEGIN IMMEDIATE takes the write lock now, so a lock held by another process shows up here,
    // after a wait of up to 200 ms, and not at a later write.
    if (sqlite3_step(s.begin) != SQLITE_DONE) {
        LogSqlError("starting a write");
        return false;
    }
    return true;
}

void Commit(const char* what) {
    Store& s = S();
    // With no database or no open transaction there is nothing to save; Save() never opens the
    // file. If a failed commit leaves the transaction open, the next call tries again.
    if (!s.db || sqlite3_get_autocommit(s.db)) return;
    ResetOnExit reset(s.commit);
    if (sqlite3_step(s.commit) != SQLITE_DONE) LogSqlError(what);
}

// Takes a member pointer, not a statement, because BeginWrite() may be what opens the database and
// fills the statements in. A null key means the SQL has no parameter.
void RunWrite(sqlite3_stmt* Store::*which, const std::string* key, const std::string& what) {
    if (!BeginWrite()) return;
    sqlite3_stmt* stmt = S().*which;
    ResetOnExit reset(stmt);
    if (key) BindText(stmt, 1, *key);
    if (sqlite3_step(stmt) != SQLITE_DONE) LogSqlError(what);
}

// T selects the BindValue() overload and so the storage class; type must name the same kind, or
// Lookup() will reject the entry.
template <class T>
void Write(const std::string& key, EntryType type, const T& value) {
    if (!BeginWrite()) return;
    sqlite3_stmt* stmt = S().set;
    ResetOnExit reset(stmt);
    BindText(stmt, 1, key);
    sqlite3_bind_int(stmt, 2, static_cast<int>(type));
    BindValue(stmt, 3, value);
    if (sqlite3_step(stmt) != SQLITE_DONE) LogSqlError("writing \"" + key + "\"");
}

// Hands the value column to read only when the entry exists with the wanted type and storage class.
template <class T, class Read>
T Lookup(const std::string& key, EntryType type, int storageClass, const T& fallback, Read read) {
    if (!EnsureOpen()) return fallback;
    sqlite3_stmt* stmt = S().get;
    // Resets after read has built its result, so read must return a copy and no pointer into the
    // row.
    ResetOnExit reset(stmt);
    BindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(stmt, 0) != static_cast<int>(type)) return fallback;
        // Also catches a stored NaN, which SQLite turns into NULL: GetFloat() then gives the
        // default.
        if (sqlite3_column_type(stmt, 1) != storageClass) return fallback;
        return read(stmt, fallback);
    }
    if (rc != SQLITE_DONE) LogSqlError("reading \"" + key + "\"");
    return fallback;
}
}  // namespace

bool Prefs::Open(const std::string& databasePath) {
    // Commits to the old file first; it also clears chosenPath, so the new path is set afterwards.
    Close();
    Store& s = S();
    s.chosenPath = databasePath;
    s.openFailed = !OpenAt(databasePath);
    return !s.openFailed;
}

void Prefs::Close() {
    Store& s = S();
    // Cleared before the early return, so that Close() permits a new attempt even when the last
    // open failed and db is null.
    s.openFailed = false;
    s.chosenPath.clear();
    if (!s.db) return;
    Commit("saving on close");
    CloseHandle(s);
}

// Does not open anything, so it is false until the first use or Open().
bool Prefs::IsOpen() { return S().db != nullptr; }

// Ignores the type: true for a key written by SetInt(), although GetString() gives the default for
// it.
bool Prefs::HasKey(const std::string& key) {
    if (!EnsureOpen()) return false;
    sqlite3_stmt* stmt = S().has;
    ResetOnExit reset(stmt);
    BindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("looking up \"" + key + "\"");
    return rc == SQLITE_ROW;
}

void Prefs::DeleteKey(const std::string& key) { RunWrite(&Store::remove, &key, "deleting \"" + key + "\""); }

void Prefs::DeleteAll() { RunWrite(&Store::removeAll, nullptr, "deleting all"); }

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Lookup(key, EntryType::String, SQLITE_TEXT, defaultValue, [](sqlite3_stmt* stmt, const std::string&) {
        // Not null, since Lookup() has already checked for SQLITE_TEXT. The byte count is asked
        // for after the text, so it is the length of the UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
    });
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Lookup(key, EntryType::Int, SQLITE_INTEGER, defaultValue, [](sqlite3_stmt* stmt, int fallback) {
        // Only a hand-edited file holds a number outside int.
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
        return value < INT_MIN || value > INT_MAX ? fallback : static_cast<int>(value);
    });
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Lookup(key, EntryType::Float, SQLITE_FLOAT, defaultValue, [](sqlite3_stmt* stmt, float) {
        return static_cast<float>(sqlite3_column_double(stmt, 1));
    });
}

void Prefs::SetString(const std::string& key, const std::string& value) { Write(key, EntryType::String, value); }
void Prefs::SetInt(const std::string& key, int value) { Write(key, EntryType::Int, value); }
void Prefs::SetFloat(const std::string& key, float value) { Write(key, EntryType::Float, value); }

void Prefs::Save() { Commit("saving"); }

}  // namespace rt
