/*
 * Drives PreferenceStore through its public calls, then checks the result through a reopened
 * store, a separate SQLite connection, the raw file bytes and the recorded log lines. Most checks
 * rest on one contract: a write is visible in memory at once, but reaches the file only through a
 * successful save. Tests that need a process to die, lose permissions or hit a file size limit do
 * so in a forked child, so the test process itself is unaffected. The log record, the
 * refuse-writes switch and the default store are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A store's own temporary folder, as text, and the database file in it.
class PrefsFolder {
public:
    const std::string& path() const { return path_; }
    std::string file() const { return path_ + "/prefs.sqlite3"; }

private:
    // Must stay declared above path_: members are initialised in declaration order, and path_ is
    // computed from this folder.
    TempFolder folder_{"prefs"};
    std::string path_ = folder_.path().string();
};

// A file that is missing or cannot be opened gives an empty string, not a failure, so callers that
// depend on the content compare it or check its size.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream closes on return, so the bytes are there for whoever opens
// the file next.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The standard fixes the output of mt19937 for a given seed, so the same size and seed give the
// same bytes on each run. Different seeds keep the garbage files of one test distinguishable.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Covers what was logged since the last Log::ClearRecord, so a test that counts errors clears the
// record just before the step it examines.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::Lines()) {
        if (line.level == LogLevel::Error) out.push_back(line.text);
    }
    return out;
}

std::string AllErrors() {
    std::string all;
    for (const std::string& e : Errors()) all += e + "\n";
    return all;
}

// Compares bit patterns because == would accept 0.0f for a stored -0.0f and would reject NaN
// against NaN. Two NaNs count as equal whatever their payload bits are.
bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A second connection to a store file, for looking behind the store's back.
struct RawDb {
    explicit RawDb(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Waits up to two seconds for a lock held by another connection before a statement gives
        // up with a busy error.
        sqlite3_busy_timeout(db, 2000);
    }
    // Closing rolls back a transaction that is still open, so a test that stops halfway does not
    // leave the write lock held.
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Returns the SQLite result code. The text may hold several statements separated by
    // semicolons, which run in order; the schemas with CREATE and INSERT rely on this.
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // Returns the first column of the first row, or -1 if the query fails or yields no row. A
    // failed query is thus distinct from a count of 0.
    long long count(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        long long n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            n = sqlite3_column_int64(stmt, 0);
        }
        // Runs on the failure path too: finalizing a null statement does nothing, and a statement
        // left open would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(stmt);
        return n;
    }

    sqlite3* db = nullptr;
};

// A forked child running `body(child)`, which reports through one byte on a pipe and never returns
// into the test framework. A child still alive when the test ends is killed.
class Child {
public:
    // The pipe is made before the fork so that both processes hold it. The child runs the whole
    // body inside this constructor and leaves through _exit, which skips destructors and exit
    // handlers, so the fixture's objects are torn down only in the parent.
    template <class Body>
    explicit Child(Body body) {
        if (pipe(fds_) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds_[0]);
            body(*this);
            _exit(0);
        }
        // The parent must give up its copy of the write end. Otherwise the read in receive() would
        // never see end of file after the child died without sending, and the test would hang.
        close(fds_[1]);
        fds_[1] = -1;
        if (pid_ < 0) ADD_FAILURE() << "fork failed";
    }
    // reap() sets pid_ to -1, so a child already collected is not signalled again here; its number
    // could by then belong to another process.
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fds_[0] >= 0) close(fds_[0]);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // In the child.
    void send(char c) { [[maybe_unused]] const ssize_t n = write(fds_[1], &c, 1); }
    // pause() returns after a signal handler has run, hence the loop. The process stays alive with
    // its stores still open until SIGKILL, so no destructor gets a chance to run.
    [[noreturn]] static void waitToBeKilled() {
        for (;;) pause();
    }

    // In the parent: the byte sent, or '\0' if the child ended without sending one.
    char receive() {
        char c = 0;
        ssize_t n;
        // Blocks until a byte or end of file arrives; a read interrupted by a signal is repeated
        // and not mistaken for a dead child.
        do {
            n = read(fds_[0], &c, 1);
        } while (n < 0 && errno == EINTR);
        return n == 1 ? c : '\0';
    }
    // The child's wait status, after a SIGKILL if `killFirst`.
    int reap(bool killFirst) {
        // Gives -1 if there is no child to wait for, either because the fork failed or because it
        // was reaped before. Without killFirst this waits for as long as the child runs.
        if (pid_ <= 0) return -1;
        if (killFirst) kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int fds_[2] = {-1, -1};
};

void ExpectKilled(int status) {
    // The signal number is only meaningful if a signal ended the child, so this check comes first.
    // A child that called _exit, for example with 3 after a failed save, is reported here.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

class PrefsTest : public testing::Test {
protected:
    // Both settings are static and would otherwise leak from one test into the next. They are
    // reset before and after, so a test that stops at a failed assertion leaves nothing behind.
    void SetUp() override {
        Log::ClearRecord();
        PreferenceStore::SetRefuseWrites(false);
        PreferenceStore::CloseDefault();
    }
    void TearDown() override {
        PreferenceStore::SetRefuseWrites(false);
        PreferenceStore::CloseDefault();
    }

    // Outlives TearDown, so the default store is closed before its folder object is destroyed.
    PrefsFolder dir_;
};

// ---- reads, writes, types and defaults ----

enum class ReadAs { Int, Float, String };
using Stored = std::variant<std::monostate, int, float, std::string>;
using Expected = std::variant<int, float, std::string>;

// One row of the read table. An empty `stored` means the key is never written, `readAs` picks the
// getter, and `passDefault` chooses between the call with a default and the one without.
// `expected` must hold the type that matches `readAs`, or std::get throws in CheckRead.
struct ReadCase {
    const char* key;
    Stored stored;
    ReadAs readAs;
    bool passDefault;
    Expected expected;
};

// The three defaults differ from zero, from the empty string and from the stored values in the
// table, so a result shows whether it came from the default or from the store.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = 2.5f;
const char* const kStringDefault = "fallback";

// All rows go into one store, so the keys must be unique; each key also serves as the label of its
// case. A read with another type than the stored one yields the default without conversion: 42
// read as float gives 2.5, and the text "12" read as int gives -7.
const ReadCase kReadCases[] = {
    {"missing int", {}, ReadAs::Int, true, kIntDefault},
    {"missing int, no default", {}, ReadAs::Int, false, 0},
    {"missing float", {}, ReadAs::Float, true, kFloatDefault},
    {"missing float, no default", {}, ReadAs::Float, false, 0.0f},
    {"missing string", {}, ReadAs::String, true, std::string(kStringDefault)},
    {"missing string, no default", {}, ReadAs::String, false, std::string()},
    {"int", 42, ReadAs::Int, true, 42},
    {"int zero is not the default", 0, ReadAs::Int, true, 0},
    {"int min", std::numeric_limits<int>::min(), ReadAs::Int, true, std::numeric_limits<int>::min()},
    {"int max", std::numeric_limits<int>::max(), ReadAs::Int, true, std::numeric_limits<int>::max()},
    {"int read as float", 42, ReadAs::Float, true, kFloatDefault},
    {"int read as string", 42, ReadAs::String, true, std::string(kStringDefault)},
    {"float", 0.1f, ReadAs::Float, true, 0.1f},
    {"float negative zero", -0.0f, ReadAs::Float, true, -0.0f},
    {"float smallest", std::numeric_limits<float>::denorm_min(), ReadAs::Float, true,
     std::numeric_limits<float>::denorm_min()},
    {"float largest", std::numeric_limits<float>::max(), ReadAs::Float, true, std::numeric_limits<float>::max()},
    {"float infinity", -std::numeric_limits<float>::infinity(), ReadAs::Float, true,
     -std::numeric_limits<float>::infinity()},
    {"float nan", std::numeric_limits<float>::quiet_NaN(), ReadAs::Float, true,
     std::numeric_limits<float>::quiet_NaN()},
    {"whole float read as int", 3.0f, ReadAs::Int, true, kIntDefault},
    {"float read as string", 3.0f, ReadAs::String, true, std::string(kStringDefault)},
    {"string", std::string("hello"), ReadAs::String, true, std::string("hello")},
    {"empty string is not the default", std::string(), ReadAs::String, true, std::string()},
    {"digits read as int", std::string("12"), ReadAs::Int, true, kIntDefault},
    {"digits read as float", std::string("1.5"), ReadAs::Float, true, kFloatDefault},
};

// Picks the setter by the type held in the variant. A row with nothing stored matches no branch
// and leaves its key absent.
void Store(PreferenceStore& store, const ReadCase& c) {
    if (const int* i = std::get_if<int>(&c.stored)) {
        EXPECT_TRUE(store.setInt(c.key, *i));
    } else if (const float* f = std::get_if<float>(&c.stored)) {
        EXPECT_TRUE(store.setFloat(c.key, *f));
    } else if (const auto* s = std::get_if<std::string>(&c.stored)) {
        EXPECT_TRUE(store.setString(c.key, *s));
    }
}

void CheckRead(const PreferenceStore& store, const ReadCase& c) {
    SCOPED_TRACE(c.key);
    switch (c.readAs) {
        case ReadAs::Int:
            EXPECT_EQ(c.passDefault ? store.getInt(c.key, kIntDefault) : store.getInt(c.key),
                      std::get<int>(c.expected));
            break;
        case ReadAs::Float: {
            const float got = c.passDefault ? store.getFloat(c.key, kFloatDefault) : store.getFloat(c.key);
            EXPECT_TRUE(SameFloat(got, std::get<float>(c.expected))) << got;
            break;
        }
        case ReadAs::String:
            EXPECT_EQ(c.passDefault ? store.getString(c.key, kStringDefault) : store.getString(c.key),
                      std::get<std::string>(c.expected));
            break;
    }
    // Presence does not depend on the type asked for: the key "int read as float" returns the
    // default above, yet hasKey must still be true.
    EXPECT_EQ(store.hasKey(c.key), !std::holds_alternative<std::monostate>(c.stored));
}

TEST_F(PrefsTest, ReadsFollowTheTypeAndDefaultRulesBeforeAndAfterReopen) {
    {
        PreferenceStore store(dir_.path());
        // All writes come before the first read, so a write that disturbed another key would show
        // up.
        for (const ReadCase& c : kReadCases) Store(store, c);
        for (const ReadCase& c : kReadCases) CheckRead(store, c);
        ASSERT_TRUE(store.save());
    }
    PreferenceStore reopened(dir_.path());
    for (const ReadCase& c : kReadCases) CheckRead(reopened, c);
    // Of the 24 cases 6 store nothing, so the table must hold 18 rows. This also shows that
    // reading a missing key with a default does not create a row.
    EXPECT_EQ(RawDb(dir_.file()).count("SELECT count(*) FROM prefs"),
              std::count_if(std::begin(kReadCases), std::end(kReadCases),
                            [](const ReadCase& c) { return !std::holds_alternative<std::monostate>(c.stored); }));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(PrefsTest, AWriteReplacesTheValueAndTheType) {
    {
        PreferenceStore store(dir_.path());
        store.setInt("volume", 3);
        store.setString("volume", "loud");
        // The key now holds a string, so the integer 3 written first must be gone: the int getter
        // falls back to its default of -1.
        EXPECT_EQ(store.getInt("volume", -1), -1);
        EXPECT_EQ(store.getString("volume"), "loud");
        store.setFloat("volume", 0.75f);
        EXPECT_EQ(store.getString("volume", "none"), "none");
        ASSERT_TRUE(store.save());
    }
    PreferenceStore reopened(dir_.path());
    EXPECT_EQ(reopened.getFloat("volume"), 0.75f);
    EXPECT_EQ(reopened.getInt("volume", -1), -1);
    EXPECT_EQ(reopened.getString("volume", "none"), "none");
}

// ---- durability ----

TEST_F(PrefsTest, WritesAreSeenAtOnceButKeptOnlyAfterSave) {
    {
        PreferenceStore store(dir_.path());
        ASSERT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.setInt("coins", 10));
        EXPECT_EQ(store.getInt("coins"), 10);
        EXPECT_TRUE(store.hasKey("coins"));
    }
    {
        PreferenceStore store(dir_.path());
        EXPECT_FALSE(store.hasKey("coins")) << "closed without saving";
        store.setInt("coins", 10);
        ASSERT_TRUE(store.save());
        // This write and the next are never saved. Closing the store at the end of the scope must
        // drop them, so the reopened store shows 10 and no name.
        store.setInt("coins", 11);
        store.setString("name", "Gattino");
    }
    PreferenceStore store(dir_.path());
    EXPECT_EQ(store.getInt("coins"), 10);
    EXPECT_FALSE(store.hasKey("name"));
}

TEST_F(PrefsTest, ADeleteIsKeptOnlyAfterSave) {
    {
        PreferenceStore store(dir_.path());
        store.setInt("a", 1);
        store.setInt("b", 2);
        ASSERT_TRUE(store.save());
        EXPECT_TRUE(store.deleteKey("a"));
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("a", -1), -1);
        // Deleting a key that is not there returns false, while the delete of an existing key
        // above returns true.
        EXPECT_FALSE(store.deleteKey("never set"));
    }
    {
        PreferenceStore store(dir_.path());
        // The earlier delete was visible at once but was dropped at close, so the row from the
        // last save comes back.
        EXPECT_EQ(store.getInt("a"), 1) << "the delete was not saved";
        EXPECT_TRUE(store.deleteKey("a"));
        EXPECT_TRUE(store.deleteKey("b"));
        store.setInt("b", 5);  // deleted and written again before the save: the write wins
        ASSERT_TRUE(store.save());
    }
    PreferenceStore store(dir_.path());
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b"), 5);
    EXPECT_FALSE(store.hasKey("never set"));
}

TEST_F(PrefsTest, SaveWritesOnlyTheChangedKeys) {
    PreferenceStore store(dir_.path());
    store.setInt("changed", 1);
    store.setInt("untouched", 1);
    ASSERT_TRUE(store.save());

    RawDb other(dir_.file());
    // Changes a row that the store has already loaded as 1. If save wrote out everything it holds,
    // the 1 would overwrite the 99; only a save limited to changed keys leaves it in place.
    ASSERT_EQ(other.exec("UPDATE prefs SET value = 99 WHERE key = 'untouched'"), SQLITE_OK);
    store.setInt("changed", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(other.count("SELECT value FROM prefs WHERE key = 'changed'"), 2);
    EXPECT_EQ(other.count("SELECT value FROM prefs WHERE key = 'untouched'"), 99)
        << "save rewrote a key that had not changed";
    EXPECT_TRUE(store.save()) << "nothing pending";
}

TEST_F(PrefsTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    PreferenceStore store(dir_.path());
    store.setInt("level", 4);
    store.deleteKey("gone");
    RawDb other(dir_.file());
    // SQLite allows one writer at a time, so the store's save cannot begin its write until the
    // ROLLBACK below.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock

    EXPECT_FALSE(store.save());
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << AllErrors();
    EXPECT_NE(errors[0].find(dir_.file()), std::string::npos) << errors[0];
    EXPECT_EQ(store.getInt("level"), 4);
    // The two pending changes are the new level and the delete of "gone". The delete counts
    // although that key was never stored. A failed save must drop neither of them.
    EXPECT_EQ(store.pendingChanges(), 2u);

    ASSERT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.pendingChanges(), 0u);
    EXPECT_EQ(other.count("SELECT value FROM prefs WHERE key = 'level'"), 4);
}

TEST_F(PrefsTest, RefusedWritesChangeNothing) {
    PreferenceStore store(dir_.path());
    store.setInt("a", 1);
    ASSERT_TRUE(store.save());
    // The default store gets its own folder, so the static calls act on a second, separate store.
    // The switch is process-wide and must stop writes to both.
    ASSERT_TRUE(PreferenceStore::OpenDefault(dir_.path() + "/default"));

    PreferenceStore::SetRefuseWrites(true);
    EXPECT_FALSE(store.setInt("a", 2));
    EXPECT_FALSE(store.setFloat("a", 2.0f));
    EXPECT_FALSE(store.setString("b", "x"));
    EXPECT_FALSE(PreferenceStore::SetInt("c", 3));
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(PreferenceStore::HasKey("c"));
    EXPECT_EQ(store.pendingChanges(), 0u);
    // Refused writes leave nothing pending, so the save has nothing to do and still succeeds while
    // writes are refused.
    EXPECT_TRUE(store.save());

    PreferenceStore::SetRefuseWrites(false);
    EXPECT_TRUE(store.setInt("a", 2));
    EXPECT_EQ(store.getInt("a"), 2);
}

TEST_F(PrefsTest, OddKeysAndStringsRoundTrip) {
    // Keys and values hold quotes, SQL text, placeholder marks, line breaks and non-ASCII text.
    // They round-trip only if they are treated as data and never as part of a statement. "Case"
    // and "case" must stay two keys, and the empty string is a valid key.
    const std::pair<std::string, std::string> cases[] = {
        {"'; DROP TABLE prefs; --", "value after a drop"},
        {"Robert'); DELETE FROM prefs WHERE ('1'='1", "'"},
        {"key with spaces", "line one\nline two\r\n\ttabbed"},
        {"Case", "upper"},
        {"case", "lower"},
        {"\"double\" and 'single'", "it's \"quoted\" \\ backslash"},
        {"", "the empty key"},
        {"?1 :name @at $dollar %s", "placeholders ?2 :x"},
        {"ключ 🔑", "значение ✓ 日本語"},
        {"long", std::string(200000, 'z')},
    };
    {
        PreferenceStore store(dir_.path());
        for (const auto& [key, value] : cases) ASSERT_TRUE(store.setString(key, value));
        ASSERT_TRUE(store.save());
    }
    PreferenceStore store(dir_.path());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.getString(key, "missing"), value);
    }
    EXPECT_FALSE(store.hasKey("CASE"));
    // Ten rows for ten cases: no key was merged with another, and the DROP and DELETE texts inside
    // keys did not run.
    EXPECT_EQ(RawDb(dir_.file()).count("SELECT count(*) FROM prefs"), static_cast<long long>(std::size(cases)));
}

// ---- bad store files ----

struct Corruption {
    // Used as the trace label, so a failure names the kind of damage.
    const char* what;
    std::string (*make)(const PrefsFolder& dir);  // writes the bad file, returns its bytes
};

std::string RandomBytes(const PrefsFolder& dir) {
    WriteBytes(dir.file(), Garbage(8192, 1));
    return ReadBytes(dir.file());
}

std::string ShortText(const PrefsFolder& dir) {
    // These 15 bytes are shorter than the 100-byte header of an SQLite file, which covers a file
    // too small to hold even that.
    WriteBytes(dir.file(), "not a database\n");
    return ReadBytes(dir.file());
}

// A store file with 40 saved keys, its -wal folded in (as closing the store does).
std::string SavedStoreBytes(const PrefsFolder& dir) {
    {
        PreferenceStore store(dir.path());
        for (int i = 0; i < 40; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
        EXPECT_TRUE(store.save());
    }
    // With no -wal beside it, the main file alone holds all the data, so the bytes returned are
    // the complete store.
    EXPECT_FALSE(fs::exists(dir.file() + "-wal"));
    return ReadBytes(dir.file());
}

// Leaves the first 4096 bytes, which hold the file header, and overwrites the rest with one value.
// The file still looks like a database at its start, so the damage shows only when later pages are
// read. The size check makes sure that there are such pages: 40 values of 300 characters take
// about 12000 bytes.
std::string DamagedPages(const PrefsFolder& dir) {
    std::string bytes = SavedStoreBytes(dir);
    EXPECT_GT(bytes.size(), 2 * 4096u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(dir.file(), bytes);
    return bytes;
}

// Every key still reads back; only the integrity check sees that the free-page list points past
// the end of the file (the next save would trip over it).
std::string BrokenFreeList(const PrefsFolder& dir) {
    std::string bytes = SavedStoreBytes(dir);
    // An SQLite header keeps the first free-list trunk page at offset 32 and the number of free
    // pages at offset 36, both as big-endian 32-bit numbers. 0x270f is 9999, far more pages than
    // this small file has.
    const unsigned char header[8] = {0, 0, 0x27, 0x0f, 0, 0, 0, 1};  // trunk page 9999, 1 page
    for (std::size_t i = 0; i < 8; ++i) bytes[32 + i] = static_cast<char>(header[i]);
    WriteBytes(dir.file(), bytes);
    return bytes;
}

const Corruption kCorruptions[] = {
    {"random bytes", RandomBytes},
    {"a short text file", ShortText},
    {"a valid header over damaged pages", DamagedPages},
    {"a broken free-page list", BrokenFreeList},
};

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndAnEmptyStoreStarts) {
    for (const Corruption& corruption : kCorruptions) {
        SCOPED_TRACE(corruption.what);
        PrefsFolder dir;
        const std::string oldBytes = corruption.make(dir);
        // Some of the makers open and save a store themselves, so their log lines are dropped
        // before the errors of the damaged file are counted.
        Log::ClearRecord();

        {
            PreferenceStore store(dir.path());
            const std::string moved = dir.file() + ".corrupt-1";
            const std::vector<std::string> errors = Errors();
            ASSERT_EQ(errors.size(), 1u) << AllErrors();
            const std::string prefix = "preference store " + dir.file() + " is corrupt (";
            const std::string suffix = "); moved it to " + moved + " and started with an empty store";
            EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << errors[0];
            EXPECT_TRUE(errors[0].ends_with(suffix)) << errors[0];
            // The text between prefix and suffix is the reason for the failure. A total length
            // above the sum of both proves that it is not empty, without fixing its wording.
            EXPECT_GT(errors[0].size(), prefix.size() + suffix.size()) << "no reason given";

            // The damaged file must survive byte for byte under its new name, so its content is
            // not lost when the empty store takes its place.
            EXPECT_EQ(ReadBytes(moved), oldBytes);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_FALSE(store.hasKey("key0"));
            store.setInt("fresh", 1);
            ASSERT_TRUE(store.save());
        }
        PreferenceStore reopened(dir.path());
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        // Reopening the new store must not take it for corrupt again, which would have moved a
        // second file aside.
        EXPECT_FALSE(fs::exists(dir.file() + ".corrupt-2"));
    }
}

TEST_F(PrefsTest, EachCorruptionGetsTheNextFreeNumberAndTakesItsWalAlong) {
    const std::string first = Garbage(4096, 2);
    const std::string firstWal = Garbage(5000, 3);
    WriteBytes(dir_.file(), first);
    // A -wal belongs to one particular database file. Left in place, it would lie beside the new
    // empty database, so it has to move away under the same number as its file.
    WriteBytes(dir_.file() + "-wal", firstWal);
    {
        PreferenceStore store(dir_.path());
        ASSERT_TRUE(store.isPersistent());
        store.setInt("between", 1);
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(ReadBytes(dir_.file() + ".corrupt-1"), first);
    EXPECT_EQ(ReadBytes(dir_.file() + "-wal.corrupt-1"), firstWal);

    const std::string second = Garbage(4096, 4);
    // Overwrites the healthy store that held "between", so that key must be gone afterwards. As
    // .corrupt-1 is taken, the file has to go to .corrupt-2 and leave the earlier copies
    // untouched.
    WriteBytes(dir_.file(), second);
    Log::ClearRecord();
    PreferenceStore store(dir_.path());
    ASSERT_EQ(Errors().size(), 1u) << AllErrors();
    EXPECT_NE(Errors()[0].find(dir_.file() + ".corrupt-2"), std::string::npos) << Errors()[0];
    EXPECT_EQ(ReadBytes(dir_.file() + ".corrupt-2"), second);
    EXPECT_EQ(ReadBytes(dir_.file() + ".corrupt-1"), first);
    EXPECT_EQ(ReadBytes(dir_.file() + "-wal.corrupt-1"), firstWal);
    EXPECT_FALSE(store.hasKey("between"));
    EXPECT_TRUE(store.isPersistent());
}

TEST_F(PrefsTest, UnreadableRowsAreSkippedWithAWarningAndKeptInTheFile) {
    {
        PreferenceStore store(dir_.path());
        store.setInt("good", 1);
        ASSERT_TRUE(store.save());
    }
    {
        RawDb other(dir_.file());
        // Three rows that the store cannot turn into a value: a kind it does not know, 2 to the
        // power of 40, which does not fit a 32-bit int, and text filed under kind 0, the kind used
        // for ints.
        ASSERT_EQ(other.exec("INSERT INTO prefs VALUES ('unknown kind', 7, 1), "
                             "('too big for an int', 0, 1099511627776), "
                             "('text under the int kind', 0, 'five')"),
                  SQLITE_OK);
    }
    Log::ClearRecord();
    {
        PreferenceStore store(dir_.path());
        EXPECT_EQ(store.getInt("good"), 1);
        EXPECT_FALSE(store.hasKey("unknown kind"));
        EXPECT_FALSE(store.hasKey("too big for an int"));
        EXPECT_EQ(store.getInt("text under the int kind", -1), -1);
        int warnings = 0;
        for (const LogLine& line : Log::Lines()) {
            if (line.level == LogLevel::Warning && line.text.find(dir_.file()) != std::string::npos) ++warnings;
        }
        // One warning for each bad row, each naming the file; the good row adds none.
        EXPECT_EQ(warnings, 3);
        store.setInt("good", 2);
        // Writing a key whose row was skipped replaces that row. The other two bad rows are not
        // among the changes, so the save must leave them in the file.
        store.setInt("too big for an int", 3);
        ASSERT_TRUE(store.save());
    }
    RawDb other(dir_.file());
    EXPECT_EQ(other.count("SELECT count(*) FROM prefs WHERE key = 'unknown kind'"), 1);
    EXPECT_EQ(other.count("SELECT value FROM prefs WHERE key = 'too big for an int'"), 3);
    EXPECT_EQ(other.count("SELECT count(*) FROM prefs WHERE key = 'text under the int kind'"), 1);
}

TEST_F(PrefsTest, AnUnopenableStoreWorksInMemoryAndSaysSo) {
    // Two different obstacles: here a regular file stands where a parent folder is needed, and on
    // the next line a folder has the name of the database file.
    WriteBytes(dir_.path() + "/regular-file", "keep me");
    fs::create_directories(dir_.path() + "/folder-in-the-way/prefs.sqlite3");
    const std::string dataDirs[] = {
        dir_.path() + "/regular-file/sub",
        dir_.path() + "/folder-in-the-way",
    };
    for (const std::string& dataDir : dataDirs) {
        SCOPED_TRACE(dataDir);
        Log::ClearRecord();
        PreferenceStore store(dataDir);
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << AllErrors();
        EXPECT_NE(errors[0].find(dataDir + "/prefs.sqlite3"), std::string::npos) << errors[0];
        EXPECT_FALSE(store.isPersistent());

        EXPECT_NE(store.problem().find(dataDir + "/prefs.sqlite3"), std::string::npos);

        EXPECT_TRUE(store.setInt("a", 1));
        EXPECT_EQ(store.getInt("a"), 1);
        // Both saves fail, but the single error from opening stays the only one, and the change to
        // "a" remains pending instead of being dropped.
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.save());
        EXPECT_EQ(Errors().size(), 1u) << "the player is told once\n" << AllErrors();
        EXPECT_EQ(store.pendingChanges(), 1u);
    }
    EXPECT_EQ(ReadBytes(dir_.path() + "/regular-file"), "keep me");
    EXPECT_TRUE(fs::is_directory(dir_.path() + "/folder-in-the-way/prefs.sqlite3"));
}

TEST_F(PrefsTest, AMissingFolderIsCreatedAndTheFileUsesTheWalJournal) {
    const std::string nested = dir_.path() + "/a/b/c";
    PreferenceStore store(nested);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.filePath(), nested + "/prefs.sqlite3");
    store.setInt("x", 1);
    EXPECT_TRUE(store.save());
    // Checked while the store is still open, because a clean close folds the -wal into the main
    // file and removes it.
    EXPECT_TRUE(fs::exists(nested + "/prefs.sqlite3-wal")) << "the save went to the -wal";
    // Bytes 18 and 19 of an SQLite header are the write and read format versions. The size check
    // below comes first so that indexing them stays in range.
    const std::string header = ReadBytes(nested + "/prefs.sqlite3").substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2) << "file format write version: 2 means WAL";
    EXPECT_EQ(header[19], 2) << "file format read version: 2 means WAL";
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

// ---- the process's store ----

TEST_F(PrefsTest, TheDefaultStoreForwardsAndClosingDropsUnsavedChanges) {
    // With no default store open, the static calls work on a store in memory: writes can be read
    // back, but Save reports false.
    EXPECT_FALSE(PreferenceStore::Current().isPersistent());
    EXPECT_TRUE(PreferenceStore::SetInt("before open", 1));
    EXPECT_EQ(PreferenceStore::GetInt("before open"), 1);
    EXPECT_FALSE(PreferenceStore::Save());

    ASSERT_TRUE(PreferenceStore::OpenDefault(dir_.path()));
    EXPECT_EQ(PreferenceStore::Current().filePath(), dir_.file());
    // Opening the default store does not carry over what was written in memory before.
    EXPECT_FALSE(PreferenceStore::HasKey("before open"));
    PreferenceStore::SetInt("saved", 1);
    PreferenceStore::SetFloat("speed", 1.5f);
    PreferenceStore::SetString("name", "Pinguino");
    PreferenceStore::SetInt("deleted", 1);
    EXPECT_TRUE(PreferenceStore::Save());
    // Deleted after the save and never saved again, so the row is still in the file and reads 1
    // after the reopen below.
    EXPECT_TRUE(PreferenceStore::DeleteKey("deleted"));
    PreferenceStore::SetInt("unsaved", 2);
    EXPECT_EQ(PreferenceStore::GetInt("unsaved"), 2);

    PreferenceStore::CloseDefault();
    EXPECT_FALSE(PreferenceStore::Current().isPersistent());
    EXPECT_FALSE(PreferenceStore::HasKey("saved"));

    ASSERT_TRUE(PreferenceStore::OpenDefault(dir_.path()));
    EXPECT_EQ(PreferenceStore::GetInt("saved"), 1);
    EXPECT_EQ(PreferenceStore::GetFloat("speed"), 1.5f);
    EXPECT_EQ(PreferenceStore::GetString("name"), "Pinguino");
    EXPECT_EQ(PreferenceStore::GetInt("deleted"), 1);
    EXPECT_FALSE(PreferenceStore::HasKey("unsaved"));
}

// ---- killed processes ----

std::string GenerationKey(int k) { return std::string("k").append(std::to_string(k)); }

TEST_F(PrefsTest, AKilledProcessKeepsWhatItSavedAndNothingElse) {
    Child child([&](Child& self) {
        PreferenceStore::OpenDefault(dir_.path());
        const bool ok = PreferenceStore::SetInt("saved", 1) && PreferenceStore::Save() &&
                        PreferenceStore::SetInt("unsaved", 2);
        // Sent only after the unsaved write, so once the parent reads 'y' the child has finished
        // both steps and the kill cannot come too early.
        self.send(ok ? 'y' : 'n');
        Child::waitToBeKilled();
    });
    ASSERT_EQ(child.receive(), 'y');
    ExpectKilled(child.reap(true));

    PreferenceStore store(dir_.path());
    EXPECT_EQ(store.getInt("saved", -1), 1);
    EXPECT_FALSE(store.hasKey("unsaved"));
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(PrefsTest, AKillDuringSavesNeverLeavesAHalfWrittenGeneration) {
    constexpr int kKeys = 50;
    std::random_device seedSource;
    std::mt19937 rng(seedSource());
    std::uniform_int_distribution<int> delayMs(20, 80);

    for (int round = 0; round < 4; ++round) {
        // A random delay lets the kill land at different points of a save. It goes into the trace,
        // so a failure shows the timing that led to it.
        const int delay = delayMs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) + " ms");
        Child child([&](Child& self) {
            PreferenceStore store(dir_.path());
            // Each generation writes its number to all 50 keys and saves them together. If one
            // save is one transaction, a kill at any moment leaves all keys with the same number;
            // a mix such as k0 = 7 and k1 = 6 would mean that half a save became visible.
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < kKeys; ++k) store.setInt(GenerationKey(k), generation);
                if (!store.save()) _exit(3);
                // Sent once, after the first generation is on disk. The parent starts its delay
                // only then, so the store it opens must hold at least generation 1. Later rounds
                // reuse the same folder and start again from 1.
                if (generation == 1) self.send('y');
            }
        });
        ASSERT_EQ(child.receive(), 'y') << "the first save failed";
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ExpectKilled(child.reap(true));

        PreferenceStore store(dir_.path());
        const int generation = store.getInt("k0", -1);
        EXPECT_GE(generation, 1);
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(store.getInt(GenerationKey(k), -1), generation) << "k" << k;
        }
    }
    EXPECT_TRUE(Errors().empty()) << AllErrors();
}

TEST_F(PrefsTest, AForkedChildLeavesItsParentsStoreAlone) {
    ASSERT_TRUE(PreferenceStore::OpenDefault(dir_.path()));
    PreferenceStore::SetInt("parent", 1);
    ASSERT_TRUE(PreferenceStore::Save());
    // Left unsaved across the fork: the child inherits it in memory, and the parent must still be
    // able to save it afterwards.
    PreferenceStore::SetInt("pending", 2);

    Child child([](Child&) {
        // An SQLite connection must not be used across a fork. The child may read and change its
        // own copy in memory, but its Save has to report false and write nothing.
        const bool ok = PreferenceStore::GetInt("pending") == 2 && PreferenceStore::SetInt("child", 3) &&
                        !PreferenceStore::Save();
        // Closing in the child is part of the test: it must not disturb the file or the parent's
        // connection, which saves again below.
        PreferenceStore::CloseDefault();
        _exit(ok ? 0 : 1);
    });
    const int status = child.reap(false);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::CloseDefault();
    PreferenceStore store(dir_.path());
    EXPECT_EQ(store.getInt("parent"), 1);
    EXPECT_EQ(store.getInt("pending"), 2);
    EXPECT_FALSE(store.hasKey("child"));
}

// ---- a store that cannot be written ----

// The child's checks: a failed one is printed and ends the child with status 1.
#define CHILD_CHECK(cond)                                                           \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            _exit(1);                                                               \
        }                                                                           \
    } while (0)

// Counts the error lines that start with the player's notice. rfind with position 0 matches only
// at the beginning of the text, and each match adds 1 to the sum.
int Notices() {
    int n = 0;
    for (const LogLine& line : Log::Lines())
        n += line.level == LogLevel::Error && line.text.rfind("Your progress is not being saved: ", 0) == 0;
    return n;
}

void ExpectExitedWell(Child& child) {
    // Waits without killing, because the exit status is the result: 0 if the checks passed, 1 from
    // a failed CHILD_CHECK.
    const int status = child.reap(false);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check in the child failed (see its output)";
}

// Permission bits do not stop root: as root the child gives up root for "nobody", who owns the
// folder and so can make it writable again, as a player would.
constexpr uid_t kNobody = 65534;

TEST_F(PrefsTest, AReadOnlyFolderShowsTheProgressAndWritesTheChangesOnceWritable) {
    const std::string data = dir_.path() + "/data";
    {
        PreferenceStore store(data);
        store.setInt("Cash", 500);
        store.setString("PurchasedBrainrots_Brainrot", "3:0;");
        ASSERT_TRUE(store.save());
    }
    ASSERT_FALSE(fs::exists(data + "/prefs.sqlite3-wal")) << "a clean close leaves no -wal";
    const std::string before = ReadBytes(data + "/prefs.sqlite3");
    // The outer folder must be passable for other users, or the child could not reach the data
    // folder after giving up root.
    fs::permissions(dir_.path(), fs::perms(0755));
    fs::permissions(data, fs::perms(0555));
    fs::permissions(data + "/prefs.sqlite3", fs::perms(0444));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(data.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown((data + "/prefs.sqlite3").c_str(), kNobody, kNobody), 0);
    }

    Child child([&](Child&) {
        // The group is changed first: once the user is no longer root, the process may not change
        // its group any more.
        if (geteuid() == 0) CHILD_CHECK(setgid(kNobody) == 0 && setuid(kNobody) == 0);
        Log::ClearRecord();
        PreferenceStore store(data);
        CHILD_CHECK(store.getInt("Cash") == 500);
        CHILD_CHECK(store.getString("PurchasedBrainrots_Brainrot") == "3:0;");
        CHILD_CHECK(!store.isPersistent());
        CHILD_CHECK(store.problem().find(data + "/prefs.sqlite3") != std::string::npos);
        CHILD_CHECK(Notices() == 1);

        store.setInt("Cash", 700);
        store.deleteKey("PurchasedBrainrots_Brainrot");
        // Saving twice shows that the notice is not repeated; the two changes, Cash and the
        // delete, stay pending through both attempts.
        CHILD_CHECK(!store.save());
        CHILD_CHECK(!store.save());
        CHILD_CHECK(Notices() == 1);
        CHILD_CHECK(store.pendingChanges() == 2);
        CHILD_CHECK(ReadBytes(data + "/prefs.sqlite3") == before);

        // The folder needs write permission as well as the file, since SQLite creates its -wal
        // next to the database. The save below must then recover by itself, with the same store
        // object and no reopen.
        fs::permissions(data, fs::perms(0755));
        fs::permissions(data + "/prefs.sqlite3", fs::perms(0644));
        CHILD_CHECK(store.save());
        CHILD_CHECK(store.isPersistent());
        CHILD_CHECK(store.problem().empty());
        CHILD_CHECK(store.pendingChanges() == 0);
        _exit(0);
    });
    ExpectExitedWell(child);

    PreferenceStore reopened(data);
    EXPECT_EQ(reopened.getInt("Cash"), 700);
    EXPECT_FALSE(reopened.hasKey("PurchasedBrainrots_Brainrot"));
}

TEST_F(PrefsTest, AFullDiskKeepsTheChangesAndTellsThePlayerOnce) {
    {
        PreferenceStore store(dir_.path());
        store.setInt("Cash", 10);
        ASSERT_TRUE(store.save());
    }
    Child child([&](Child&) {
        Log::ClearRecord();
        // By default SIGXFSZ ends a process that writes past its file size limit. When it is
        // ignored, the write fails with an error instead, and the store can handle it.
        std::signal(SIGXFSZ, SIG_IGN);
        PreferenceStore store(dir_.path());
        CHILD_CHECK(store.isPersistent() && store.getInt("Cash") == 10);
        // 1 MiB of text, sixteen times the 64 KiB limit set below, so this save cannot fit.
        const std::string big(1 << 20, 'x');
        store.setString("InventoryData", big);
        store.setInt("Cash", 20);

        // No file may grow past 64 KiB from here: writes fail as on a full disk (root included).
        rlimit limit{};
        CHILD_CHECK(getrlimit(RLIMIT_FSIZE, &limit) == 0);
        const rlimit saved = limit;
        // Only the soft limit is lowered. A process without privileges may raise it again up to
        // the hard limit, which the restore below needs.
        limit.rlim_cur = 64 << 10;
        CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &limit) == 0);
        CHILD_CHECK(!store.save());
        CHILD_CHECK(!store.save());
        CHILD_CHECK(Notices() == 1);
        CHILD_CHECK(!store.problem().empty());
        // The small change to Cash would have fitted, but it is saved together with the large one,
        // so both stay pending.
        CHILD_CHECK(store.getInt("Cash") == 20 && store.pendingChanges() == 2);

        CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &saved) == 0);
        CHILD_CHECK(store.save());
        CHILD_CHECK(store.problem().empty());
        // After the recovery the player must also be told that saving works again; the text has to
        // match in full, including the file path.
        bool toldAgain = false;
        for (const LogLine& line : Log::Lines())
            toldAgain |= line.text == "Your progress is being saved again to " + store.filePath();
        CHILD_CHECK(toldAgain);
        _exit(0);
    });
    ExpectExitedWell(child);

    PreferenceStore reopened(dir_.path());
    EXPECT_EQ(reopened.getInt("Cash"), 20);
    EXPECT_EQ(reopened.getString("InventoryData").size(), std::size_t{1} << 20);
}

TEST_F(PrefsTest, AFolderThatCannotBeCreatedIsTriedAgainAtEverySave) {
    const std::string blocker = dir_.path() + "/blocker";
    WriteBytes(blocker, "a file where the folder should be");
    const std::string data = blocker + "/data";
    PreferenceStore store(data);
    EXPECT_EQ(Notices(), 1);
    store.setInt("Cash", 1000);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(Notices(), 1);

    // With the blocking file gone, the next save must create the folder and the database and write
    // the pending change, using the store that failed to open earlier.
    fs::remove(blocker);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.problem().empty());
    // The first store is still open here, so this second one reads what the save put on disk and
    // not what the first holds in memory.
    PreferenceStore reopened(data);
    EXPECT_EQ(reopened.getInt("Cash"), 1000);
}

TEST_F(PrefsTest, AStoreOfAnotherFormIsNeverReplaced) {
    struct Case {
        const char* what;
        const char* schema;
    };
    // Both are valid SQLite files, so they are not corrupt and must not be moved aside. One has no
    // prefs table; the other has one with different columns, and its row named Cash must not be
    // read as a preference.
    const Case cases[] = {
        {"another program's database",
         "CREATE TABLE scores (player TEXT, points INTEGER);"
         "INSERT INTO scores VALUES ('a', 3);"},
        {"a prefs table of another form",
         "CREATE TABLE prefs (name TEXT, value);"
         "INSERT INTO prefs VALUES ('Cash', 5);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsFolder dir;
        {
            // The connection closes at the end of this scope, so the file is complete before its
            // bytes are taken for comparison.
            RawDb raw(dir.file());
            ASSERT_EQ(raw.exec(c.schema), SQLITE_OK);
        }
        const std::string before = ReadBytes(dir.file());
        Log::ClearRecord();
        {
            PreferenceStore store(dir.path());
            EXPECT_EQ(Notices(), 1) << AllErrors();
            EXPECT_NE(store.problem().find("cannot be read"), std::string::npos) << store.problem();
            EXPECT_FALSE(store.hasKey("Cash"));
            store.setInt("Cash", 1000);
            // The save has to fail rather than add a table or a row to a file that has another
            // layout; the new value stays in memory.
            EXPECT_FALSE(store.save());
            EXPECT_FALSE(store.save());
            EXPECT_EQ(Notices(), 1) << AllErrors();
        }
        // Comparing all bytes catches even a header change, such as a switch to the WAL journal
        // made before the layout was checked.
        EXPECT_EQ(ReadBytes(dir.file()), before) << "the file was changed";
        EXPECT_FALSE(fs::exists(dir.file() + "-wal"));
    }
}

}  // namespace
