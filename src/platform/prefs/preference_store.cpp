/*
 * Keeps typed values in memory and writes the changed ones to an SQLite file in one transaction
 * when saved. Getters and setters work on values_ alone; a change also marks its key in dirty_,
 * and save turns each marked key into an insert or a delete, depending on whether values_ still
 * holds it. On opening, the file is checked before anything in it is changed: a corrupt one is
 * moved aside for an empty store, and one that cannot be opened for writing is at most read. While
 * no database is open, each save tries to open it again. A connection belongs to the process that
 * opened it, and a forked child drops its copy.
 */
#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace fs = std::filesystem;

// On disk: one row per key, `kind` telling the type. The value column has no declared type, so
// SQLite keeps what is bound as is (a text "12" stays text). Floats are stored as REAL, which holds
// every float exactly; SQLite stores a NaN as NULL, so a float row with a NULL value reads as NaN.

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr int kBusyTimeoutMs = 200;

// These numbers are stored in the kind column, so changing one would make the rows already on disk
// unreadable or misread.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindString = 2 };

// One switch for every store in the process; while it is set, write turns a change down before
// touching values_ or dirty_.
bool g_refuseWrites = false;

std::unique_ptr<PreferenceStore>& DefaultStore() {
    // Built on the first call, so it is ready even when that call comes while other static objects
    // are still being set up.
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

bool IsCorruption(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.push_back('\'');
    out.append(key);
    out.push_back('\'');
    return out;
}

// Runs one statement to the end and collects the text of its first column.
int Run(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (rows) {
            // A NULL column comes back as a null pointer; it is kept as an empty string so that
            // the number of rows stays right.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            rows->emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(stmt);
    // The normal end is SQLITE_DONE; it is turned into SQLITE_OK so that callers have one success
    // code to compare with.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** stmt) {
    // The flag tells SQLite that the statement will be kept and used many times, as the save
    // statements are until the database is closed.
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
}

int StepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    // Reset straight away, also after an error: a statement that has been stepped cannot take new
    // bindings until then. The code from the step is the one reported.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away after the
    // call. The length is passed along, so a zero byte inside the text does not cut it short.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The path as a URI path: every byte that is not plainly safe is written as %XX.
std::string UriPath(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : path) {
        // A '?', '#' or '%' in a folder name would otherwise be read as part of the URI's syntax.
        // A space, 0x20, becomes %20: the high four bits give 2 and the low four give 0.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// Reads every row of the prefs table. A file with no table at all is an empty store (given the
// table when `create`); a file of another form is not ours: `other` then says why, and nothing is
// read or written. Returns an SQLite result code.
int LoadRows(sqlite3* db, const std::string& path, bool create,
             std::map<std::string, PreferenceStore::Value, std::less<>>& loaded, std::string& other) {
    loaded.clear();
    std::vector<std::string> columns;
    // For a table that does not exist this yields no rows rather than an error, so an empty list
    // means that there is no prefs table.
    int rc = Run(db, "SELECT name FROM pragma_table_info('prefs')", &columns);
    if (rc != SQLITE_OK) return rc;
    if (columns.empty()) {
        std::vector<std::string> tables;
        rc = Run(db, "SELECT name FROM sqlite_master WHERE type = 'table'", &tables);
        if (rc != SQLITE_OK) return rc;
        if (!tables.empty()) {
            other = "it is another program's database: it has no prefs table";
            return SQLITE_OK;
        }
        if (!create) return SQLITE_OK;
        return Run(db,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                   "kind INTEGER NOT NULL, value) WITHOUT ROWID");
    }
    // Only missing columns are refused; a table with additional ones is still read.
    for (const char* wanted : {"key", "kind", "value"}) {
        if (std::find(columns.begin(), columns.end(), wanted) == columns.end()) {
            other = std::string("its prefs table has another form, with no column ") + wanted;
            return SQLITE_OK;
        }
    }

    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr)) != SQLITE_OK) {
        return rc;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // An empty key gives a null pointer, hence the fallback below. The length comes from
        // SQLite, not from a terminator, so a key holding a zero byte is read whole.
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int kind = sqlite3_column_int(select, 1);
        // Asked before the value is read, because reading a column as another type may convert it
        // and leave its type undefined.
        const int type = sqlite3_column_type(select, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            // A number too large for an int, such as 3000000000, is not cut down; it drops through
            // to the warning below and is skipped.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                loaded.emplace(std::move(key), static_cast<int>(v));
                continue;
            }
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
            const float v = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(select, 2));
            loaded.emplace(std::move(key), v);
            continue;
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 2));
            loaded.emplace(std::move(key),
                           std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
            continue;
        }
        // Left in the file untouched; a later write or delete of the key replaces it.
        Log::Warning("preference store " + path + ": skipped key " + Quoted(key) +
                     " whose stored value is not readable");
    }
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool Exists(const fs::path& path) {
    // The link itself is looked at, not its target, so a dangling link still counts as an existing
    // name.
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

// Without a folder path_ stays empty: such a store lives in memory only, and save refuses.
PreferenceStore::PreferenceStore() : ownerPid_(getpid()) {}

PreferenceStore::PreferenceStore(const std::string& dataDir) : ownerPid_(getpid()) {
    const fs::path dir = dataDir.empty() ? fs::path(".") : fs::path(dataDir);
    path_ = (dir / kFileName).string();

    std::string why;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Catches a path that exists but is not a folder.
    if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        why = "cannot create the folder " + dir.string() + " (" + ec.message() + ") for " + path_;
    } else {
        Values loaded;
        std::string message;
        OpenResult result = openFile(loaded, message);
        if (result == OpenResult::Corrupt) {
            std::string movedTo;
            std::string moveError;
            if (!moveAside(movedTo, moveError)) {
                // This flag makes reopen refuse for the rest of the run, so no later save writes
                // into the corrupt file.
                fileUnread_ = true;
                notSaving("the store " + path_ + " is corrupt (" + message + ") and could not be moved aside (" +
                          moveError + "); it is left as it is");
                return;
            }
            Log::Error("preference store " + path_ + " is corrupt (" + message + "); moved it to " + movedTo +
                       " and started with an empty store");
            // Tried once more only: whatever goes wrong this time is handled as an ordinary
            // failure below.
            result = openFile(loaded, message);
        }
        if (result == OpenResult::Ok) {
            values_ = std::move(loaded);
            fileRead_ = true;
            return;
        }
        why = "cannot open " + path_ + " for writing (" + message + ")";
    }

    // Whatever can be read is shown, so that the player sees their progress.
    if (Exists(path_)) {
        // With no file there is nothing to protect: fileUnread_ stays false, and a later save may
        // still create the store.
        Values loaded;
        std::string message;
        if (readOnlyLoad(loaded, message)) {
            values_ = std::move(loaded);
            // Set although no database is open: the rows are in values_, so a later save that
            // manages to open the file may write over it.
            fileRead_ = true;
        } else {
            fileUnread_ = true;
            why = "the store " + path_ + " cannot be read (" + message +
                  "); it is left untouched and nothing is written to it in this run";
        }
    }
    notSaving(why);
}

PreferenceStore::~PreferenceStore() {
    if (db_ && !ownedByThisProcess()) return;  // the parent's handle: leave it alone
    closeDatabase();
}

void PreferenceStore::closeDatabase() {
    // Statements go before the connection, since sqlite3_close refuses to close while one is left.
    // Finalizing a null pointer does nothing, so this also serves when openFile gives up halfway
    // through preparing them.
    for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PreferenceStore::ownedByThisProcess() {
    if (getpid() == ownerPid_) return true;
    // A forked child got a copy of the parent's connection. Using or closing it could drop the
    // parent's locks or checkpoint under it, so the child forgets it instead.
    db_ = nullptr;
    begin_ = commit_ = rollback_ = upsert_ = delete_ = nullptr;
    // The child now owns a store without a connection, so a later save there passes this check and
    // goes on to reopen.
    ownerPid_ = getpid();
    return false;
}

PreferenceStore::OpenResult PreferenceStore::openFile(Values& loaded, std::string& message) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the error text
        // and must still be closed.
        message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {  // SQLite falls back to reading a protected file
        message = "the file is read-only";
        sqlite3_close(db);
        return OpenResult::Failed;
    }
    // Stored before the checks, so that closeDatabase can release the connection on each failure
    // below.
    db_ = db;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has passed the checks, closing must not checkpoint a -wal into it (or delete
    // the -wal): a corrupt file is moved aside exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int code) {
        // The text belongs to the connection, so it is copied before the connection is closed.
        message = sqlite3_errmsg(db);
        closeDatabase();
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };

    std::vector<std::string> rows;
    if ((rc = Run(db, "PRAGMA quick_check", &rows)) != SQLITE_OK) return fail(rc);
    // A sound file answers with the single row "ok"; anything else is a list of problems, of which
    // the first three go into the message.
    if (rows.size() != 1 || rows[0] != "ok") {
        message = "quick_check:";
        for (std::size_t i = 0; i < rows.size() && i < 3; ++i) message += " " + rows[i];
        // The problem texts may span lines; the message is kept on one line for the log.
        for (char& c : message) {
            if (c == '\n') c = ' ';
        }
        closeDatabase();
        return OpenResult::Corrupt;
    }

    // Only a file that is ours (or empty) is changed: another program's database is left as it is.
    std::string other;
    if ((rc = LoadRows(db, path_, true, loaded, other)) != SQLITE_OK) return fail(rc);
    if (!other.empty()) {
        message = other;
        closeDatabase();
        return OpenResult::Failed;
    }
    rows.clear();
    if ((rc = Run(db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return fail(rc);
    if (rows.empty() || rows[0] != "wal") {
        Log::Warning("preference store " + path_ + " cannot use the WAL journal (journal mode is " +
                     (rows.empty() ? std::string("unknown") : rows[0]) + ")");
    }
    // In WAL mode this syncs the log at each commit, so a finished save outlasts a power cut.
    if ((rc = Run(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);

    // BEGIN IMMEDIATE takes the write lock at the start, so a save that meets another writer fails
    // there and not among its rows. The chain stops at the first error, and fail then releases the
    // statements already prepared.
    if ((rc = Prepare(db, "BEGIN IMMEDIATE", &begin_)) != SQLITE_OK ||
        (rc = Prepare(db, "COMMIT", &commit_)) != SQLITE_OK ||
        (rc = Prepare(db, "ROLLBACK", &rollback_)) != SQLITE_OK ||
        (rc = Prepare(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &upsert_)) !=
            SQLITE_OK ||
        (rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", &delete_)) != SQLITE_OK) {
        return fail(rc);
    }

    // The file has passed every check, so the last close may again fold the -wal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

bool PreferenceStore::readOnlyLoad(Values& loaded, std::string& message) {
    // A WAL file in a folder that cannot be written opens read-only only while its -shm can be
    // made; failing that, it is read as an immutable file (what the last checkpoint holds).
    for (const bool immutable : {false, true}) {
        const std::string uri = "file:" + UriPath(path_) + (immutable ? "?immutable=1" : "");
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string other;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            loaded.clear();
            rc = LoadRows(db, path_, false, loaded, other);
        }
        // Read before the close, as the text belongs to the connection. It is filled in on success
        // too, but means something only when false is returned.
        message = !other.empty() ? other : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        if (rc == SQLITE_OK && other.empty()) return true;
        // Another program's file or a corrupt one would be no better on the second attempt, so
        // only other errors lead to the immutable try.
        if (!other.empty() || IsCorruption(rc)) return false;
    }
    return false;
}

bool PreferenceStore::reopen(std::string& message) {
    // The file held something that this run never saw, and a save would write over it unseen.
    if (fileUnread_) {
        message = "the store " + path_ + " could not be read when the game started; it is left untouched in this run";
        return false;
    }
    const fs::path dir = fs::path(path_).parent_path();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && !fs::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        message = "cannot create the folder " + dir.string() + " (" + ec.message() + ") for " + path_;
        return false;
    }
    Values loaded;
    std::string why;
    // The rows read here are not merged into values_: what is in memory stands, and they serve
    // only the check below. A corrupt file is not moved aside here but reported like any other
    // failure.
    if (openFile(loaded, why) != OpenResult::Ok) {
        message = "cannot open " + path_ + " for writing (" + why + ")";
        return false;
    }
    // An empty file is no obstacle even if none was read at the start: it may just have been
    // created by openFile.
    if (!fileRead_ && !loaded.empty()) {
        // Progress that this run never showed: writing over it would lose it.
        closeDatabase();
        fileUnread_ = true;
        message = "the store " + path_ +
                  " appeared with progress that this run did not read; it is "
                  "left untouched";
        return false;
    }
    fileRead_ = true;
    return true;
}

void PreferenceStore::notSaving(const std::string& why) {
    // The player is told once; later failures only replace the reason, until a save succeeds and
    // clears problem_.
    const bool told = !problem_.empty();
    problem_ = why;
    if (told) return;
    Log::Notice("Your progress is not being saved: " + why +
                ". Changes are kept while the game runs and written as soon as the store can be "
                "written.");
}

bool PreferenceStore::moveAside(std::string& movedTo, std::string& message) const {
    int n = 1;
    // One number serves all three files, so that a set stays together, as in
    // prefs.sqlite3.corrupt-1 and prefs.sqlite3-wal.corrupt-1. It rises until all three names are
    // free, because a rename could replace an earlier copy.
    auto name = [&](const char* companion) { return path_ + companion + ".corrupt-" + std::to_string(n); };
    while (Exists(name("")) || Exists(name("-wal")) || Exists(name("-shm"))) ++n;

    std::error_code ec;
    // The main file goes first: if this fails, nothing has been moved.
    fs::rename(path_, name(""), ec);
    if (ec) {
        message = "renaming it to " + name("") + " failed: " + ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const std::string from = path_ + companion;
        // A missing companion is normal: the two exist only when the WAL journal was in use.
        if (!Exists(from)) continue;
        // A -wal left under the old name would be taken for the log of the new, empty database, so
        // failing here counts as failing altogether.
        fs::rename(from, name(companion), ec);
        if (ec) {
            message = "moved it to " + name("") + ", but renaming " + from + " to " + name(companion) +
                      " failed: " + ec.message();
            return false;
        }
    }
    movedTo = name("");
    return true;
}

std::optional<PreferenceStore::Value> PreferenceStore::lookup(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The stored type must match exactly and nothing is converted: a key set as the float 3 gives
    // the default here, just like an unknown key.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::write(std::string_view key, Value value) {
    if (g_refuseWrites) return false;
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // The new value may be of another type than the old one; the key then answers only to the
        // getter of the new type.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    // Marked without comparing, so setting the value a key already has still writes its row at the
    // next save.
    dirty_.emplace(key);
    return true;
}

bool PreferenceStore::setInt(std::string_view key, int value) { return write(key, value); }
bool PreferenceStore::setFloat(std::string_view key, float value) { return write(key, value); }
bool PreferenceStore::setString(std::string_view key, std::string_view value) { return write(key, std::string(value)); }

bool PreferenceStore::hasKey(std::string_view key) const { return values_.contains(key); }

bool PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    const bool existed = it != values_.end();
    // Once the key is gone from values_, its mark in dirty_ is what makes save delete the row.
    if (existed) values_.erase(it);
    // Marked even if unknown here: the file may hold a row this store skipped as unreadable.
    dirty_.emplace(key);
    return existed;
}

bool PreferenceStore::save() {
    if (db_ && !ownedByThisProcess()) {
        Log::Error("cannot save preferences to " + path_ + " from a forked process; open a store of its own there");
        return false;
    }
    // Checked before reopen, which builds the folder and the messages from this path.
    if (path_.empty()) {
        Log::Error(
            "cannot save preferences: no store file was opened; the changes stay in memory "
            "only");
        return false;
    }
    if (!db_) {
        std::string why;
        if (!reopen(why)) {
            notSaving(why);
            return false;
        }
    }

    // With nothing changed no transaction is opened, yet the code still runs on to the end, so a
    // successful reopen alone is enough to clear problem_.
    int rc = dirty_.empty() ? SQLITE_OK : StepOnce(begin_);
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const auto value = values_.find(*it);
        // The value held now decides, not the history: a key set to 5 and then deleted before the
        // save leads to one DELETE.
        sqlite3_stmt* stmt = value == values_.end() ? delete_ : upsert_;
        rc = BindText(stmt, 1, *it);
        if (rc == SQLITE_OK && value != values_.end()) {
            if (const int* i = std::get_if<int>(&value->second)) {
                rc = sqlite3_bind_int(stmt, 2, kKindInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(&value->second)) {
                rc = sqlite3_bind_int(stmt, 2, kKindFloat);
                if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                rc = sqlite3_bind_int(stmt, 2, kKindString);
                if (rc == SQLITE_OK) rc = BindText(stmt, 3, std::get<std::string>(value->second));
            }
        }
        if (rc == SQLITE_OK) rc = StepOnce(stmt);
        // Drops the bound copies at once, so that a long string is not held until the statement is
        // used again.
        sqlite3_clear_bindings(stmt);
    }
    if (rc == SQLITE_OK && !dirty_.empty()) rc = StepOnce(commit_);
    if (rc != SQLITE_OK) {
        // Copied before the rollback, which would replace the connection's last error.
        const std::string error = sqlite3_errmsg(db_);
        // Autocommit is on when BEGIN itself failed or SQLite has already rolled back by itself; a
        // ROLLBACK would then be an error of its own.
        if (!sqlite3_get_autocommit(db_)) StepOnce(rollback_);
        // dirty_ is left whole, so the next save writes all of these keys again.
        notSaving("saving preferences to " + path_ + " failed (" + error + "); " + std::to_string(dirty_.size()) +
                  " changed keys are waiting");
        return false;
    }
    // Only reached after the commit, when each marked key is in the file.
    dirty_.clear();
    if (!problem_.empty()) {
        Log::Info("Your progress is being saved again to " + path_);
        problem_.clear();
    }
    return true;
}

bool PreferenceStore::OpenDefault(const std::string& dataDir) {
    // The old store goes first, so its connection is closed before the new one opens what may be
    // the same file; the assignment alone would have both open at once.
    DefaultStore().reset();
    DefaultStore() = std::make_unique<PreferenceStore>(dataDir);
    return DefaultStore()->isPersistent();
}

// Closing does not save: changes made since the last save are lost with the store.
void PreferenceStore::CloseDefault() { DefaultStore().reset(); }

PreferenceStore& PreferenceStore::Current() {
    auto& store = DefaultStore();
    // Before OpenDefault or after CloseDefault a memory-only store steps in, so the static calls
    // work but Save returns false. The reference holds until the default store is opened anew or
    // closed.
    if (!store) store = std::make_unique<PreferenceStore>();
    return *store;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) { return Current().getInt(key, defaultValue); }
bool PreferenceStore::SetInt(std::string_view key, int value) { return Current().setInt(key, value); }
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    return Current().getFloat(key, defaultValue);
}
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Current().setFloat(key, value); }
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().getString(key, defaultValue);
}
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Current().setString(key, value);
}
bool PreferenceStore::HasKey(std::string_view key) { return Current().hasKey(key); }
bool PreferenceStore::DeleteKey(std::string_view key) { return Current().deleteKey(key); }
bool PreferenceStore::Save() { return Current().save(); }

void PreferenceStore::SetRefuseWrites(bool refuse) { g_refuseWrites = refuse; }
