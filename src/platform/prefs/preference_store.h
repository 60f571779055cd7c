#pragma once
// The game's persistent preferences: a small key-value store of ints, floats and strings kept in
// <dataDir>/prefs.sqlite3 (SQLite, WAL journal, synchronous=FULL).
//
// Naming: the static UpperCamelCase functions (GetInt, SetInt, ..., Save) are what game code calls;
// they forward to Current(), the process's store. The lowerCamelCase methods (getInt, setInt, ...,
// save) do the same on one particular store object, as tools and tests use it.
//
// Rules:
// - Keys are case-sensitive and may hold any text; they never reach SQL text (always bound).
// - A read never creates a key. A read of a missing key, or of a key that holds another type
//   (an int read with getFloat, say), returns the given default; there is no conversion.
// - A write replaces both the value and the type, is seen by every later read at once, and is
//   durable only after save(). The same holds for deleteKey().
// - save() writes the keys changed or deleted since the last save in one transaction. On failure it
//   logs an error and keeps the changes pending, so a later save() retries them.
// - A store file that SQLite finds corrupt is moved aside, never deleted: to
//   prefs.sqlite3.corrupt-<N> (its -wal and -shm to prefs.sqlite3-wal.corrupt-<N>, ...). That is
//   logged, and an empty store starts in its place.
// - A store that can be read but not written (a read-only folder or file, a full disk) is read
//   as it is, so saved progress shows; the changes stay pending and every later save() tries again
//   (reopening the file), writing them once the folder can be written.
// - A file that cannot be read (no access, another program's database, a table of another form)
//   is never written in this run: it is not replaced by an empty store. The store then works in
//   memory only. A folder that cannot be created is tried again at every save().
// - Whenever progress cannot be saved, the player is told once, in the log and on the terminal
//   (problem() says why); a later save that succeeds says so and clears it.
// - Destroying a store (or CloseDefault) closes it WITHOUT saving: pending changes are dropped, as
//   when the process is killed.
// Main thread only. A store inherited by a forked child is left alone by the child: it never writes
// to or closes the parent's database handle.
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
public:
    // A store that lives in memory only (save() always fails).
    PreferenceStore();
    // Opens, or creates, <dataDir>/prefs.sqlite3, creating the folder if needed. Problems are
    // logged and never thrown: see isPersistent().
    explicit PreferenceStore(const std::string& dataDir);
    ~PreferenceStore();

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    using Value = std::variant<int, float, std::string>;
    // The stored value with its type, or nothing when the key is absent (for tools and checks).
    std::optional<Value> lookup(std::string_view key) const;

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;

    // True, unless writes are refused (SetRefuseWrites), in which case nothing changes.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    // True if the key existed.
    bool deleteKey(std::string_view key);
    bool save();

    // True while a store file is open for writing, false for a store kept in memory only.
    bool isPersistent() const { return db_ != nullptr; }
    // Why progress is not being saved, or empty while it is.
    const std::string& problem() const { return problem_; }
    // <dataDir>/prefs.sqlite3, or empty for a store made without a folder.
    const std::string& filePath() const { return path_; }
    // Keys written or deleted since the last successful save.
    std::size_t pendingChanges() const { return dirty_.size(); }

    // The process's store, used by game code.
    // Replaces the current store with one opened on dataDir (the old one is closed without saving).
    // False if the store fell back to memory only.
    static bool OpenDefault(const std::string& dataDir);
    // Closes the current store without saving; Current() is then a new, empty in-memory store.
    static void CloseDefault();
    // The store opened by OpenDefault, or an in-memory store if none was opened.
    static PreferenceStore& Current();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool Save();

    // For tests: while on, every set* / Set* call on any store returns false and changes nothing.
    static void SetRefuseWrites(bool refuse);

private:
    enum class OpenResult { Ok, Corrupt, Failed };
    using Values = std::map<std::string, Value, std::less<>>;

    OpenResult openFile(Values& loaded, std::string& message);
    bool readOnlyLoad(Values& loaded, std::string& message);
    bool reopen(std::string& message);
    void notSaving(const std::string& why);
    bool moveAside(std::string& movedTo, std::string& message) const;
    bool write(std::string_view key, Value value);
    bool ownedByThisProcess();
    void closeDatabase();

    std::string path_;
    Values values_;
    std::set<std::string, std::less<>> dirty_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    pid_t ownerPid_ = 0;

    bool fileRead_ = false;    // values_ started from the file (false: there was no file)
    bool fileUnread_ = false;  // a file is there that could not be read: never written this run
    std::string problem_;      // why progress is not being saved; empty while it is
};
