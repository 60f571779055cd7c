// What one preference save costs, next to the least a durable SQLite commit of one row can cost on
// the same disk (WAL, synchronous=FULL).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/prefs/preference_store.h"

namespace fs = std::filesystem;

namespace {

// Times two loops that each put a new integer under one key and commit it, one through
// PreferenceStore and one through prepared SQLite statements. Each benchmark gets its own
// temporary folder, removed when the function returns, so the two share no files. Setup stays
// outside the timed loop, and a failed setup, save or commit ends the run with an error.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so pattern then holds the real name. On
        // failure path_ stays empty, which both benchmarks test.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_StoreSaveOneChangedInt(benchmark::State& state) {
    ScratchFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    // Declared after folder, so it is destroyed before the folder is removed.
    PreferenceStore store(folder.path());
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0) store.setInt("int." + std::to_string(i), i);
        if (i % 3 == 1) store.setFloat("float." + std::to_string(i), static_cast<float>(i) * 0.5f);
        if (i % 3 == 2) store.setString("string." + std::to_string(i), "value " + std::to_string(i));
    }
    if (!store.save()) {
        state.SkipWithError("the store cannot save");
        return;
    }
    // Key 42 exists already (42 % 3 == 0), so the loop changes an entry and never adds one.
    // Counting up makes each value differ from the one before.
    int value = 0;
    for (auto _ : state) {
        store.setInt("int.42", ++value);
        if (!store.save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_StoreSaveOneChangedInt);

void BM_SqliteCommitOneRow(benchmark::State& state) {
    ScratchFolder folder;
    sqlite3* db = nullptr;
    const std::string path = folder.path() + "/raw.sqlite3";
    // The tests run left to right, so an empty path never reaches sqlite3_open; db is then still
    // null, which sqlite3_close accepts.
    if (folder.path().empty() || sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                     "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot set up the database");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES ('row', ?1)", -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_int(insert, 1, ++value);
        const bool ok = sqlite3_step(begin) == SQLITE_DONE && sqlite3_step(insert) == SQLITE_DONE &&
                        sqlite3_step(commit) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound or run again.
        sqlite3_reset(begin);
        sqlite3_reset(insert);
        sqlite3_reset(commit);
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    sqlite3_finalize(begin);
    sqlite3_finalize(insert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteCommitOneRow);

}  // namespace

BENCHMARK_MAIN();
