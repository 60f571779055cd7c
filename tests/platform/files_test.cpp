// The game's small files: only regular files are read, up to a size limit, so a FIFO or a link to
// a device in place of an asset or a settings file gives a clear error at once instead of a hang
// or an endless read.
#include "platform/core/files.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ads_sdk/ad_network_sim.h"
#include "platform/core/build_settings.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/remote_config/remote_config.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;

namespace {

// A minimal asset type of the test's own, so that Resources::Load can be pointed at
// TestEntry/1.json under whatever root the test sets.
class TestEntry : public Asset {
public:
    int price = 0;
    template <class V>
    void reflect(V& v) {
        v.field("price", price);
    }
};

}  // namespace

BRAINROTS_REGISTER_ASSET(TestEntry)

namespace {

// Fifo and DevZero are refused for their kind, TooLarge for its size; Reason() gives the matching
// words.
enum class Odd { Fifo, DevZero, TooLarge };
constexpr Odd kOdds[] = {Odd::Fifo, Odd::DevZero, Odd::TooLarge};

class FilesTest : public EngineTest {
protected:
    // The base set-up runs first. The old resource root is saved because the tests point the root
    // at their own folder, and that setting is shared by the whole program.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = Folder().path();
        oldRoot_ = Resources::Root();
    }
    // The root goes back first, then the cache and the build settings are dropped, so that later
    // tests do not go on with what was read from this test's folder.
    void TearDown() override {
        Resources::SetRoot(oldRoot_);
        Resources::ClearCache();
        BuildSettings::Reload();
        EngineTest::TearDown();
    }
    // Puts a FIFO, a link to /dev/zero or an oversized file at `path`.
    static void Make(const fs::path& path, Odd odd) {
        fs::create_directories(path.parent_path());
        switch (odd) {
            // A failed ASSERT here returns from Make only, not from the test that called it.
            case Odd::Fifo: ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); break;
            // The link leads to a device that yields bytes without end and has no useful size, so
            // checking the size alone would not stop a reader.
            case Odd::DevZero: fs::create_symlink("/dev/zero", path); break;
            case Odd::TooLarge: {
                std::ofstream out(path, std::ios::binary);
                // 32 << 20 is 33,554,432. Seeking to one byte before that and writing a single
                // byte gives a file of exactly 32 MiB without writing the rest, so each reader
                // under test needs a limit below that.
                out.seekp((32 << 20) - 1);
                out.put('}');
                break;
            }
        }
    }
    // Both parts must stand in the same line; a path in one message and a reason in another do not
    // count.
    static bool Logged(const std::string& a, const std::string& b) {
        for (const LogLine& l : Log::Lines())
            if (l.text.find(a) != std::string::npos && l.text.find(b) != std::string::npos) return true;
        return false;
    }
    static const char* Reason(Odd odd) { return odd == Odd::TooLarge ? "larger than the limit" : "not a regular file"; }

    fs::path dir_;
    std::string oldRoot_;
};


TEST_F(FilesTest, ReadingTakesRegularFilesOnlyUpToTheLimit) {
    std::string text, error;
    EXPECT_EQ(files::ReadRegular((dir_ / "none").string(), 100, text, error), files::ReadStatus::Missing);
    std::ofstream(dir_ / "small") << "12345";
    // The limit is inclusive: five bytes pass with a limit of 5 and fail with a limit of 4.
    EXPECT_EQ(files::ReadRegular((dir_ / "small").string(), 5, text, error), files::ReadStatus::Ok);
    EXPECT_EQ(text, "12345");
    EXPECT_EQ(files::ReadRegular((dir_ / "small").string(), 4, text, error), files::ReadStatus::Failed);
    EXPECT_NE(error.find("larger than the limit of 4 bytes"), std::string::npos) << error;
    // A folder exists, so the answer is Failed with a reason, not Missing.
    EXPECT_EQ(files::ReadRegular(dir_.string(), 100, text, error), files::ReadStatus::Failed);
    EXPECT_EQ(error, "not a regular file");
}

TEST_F(FilesTest, AnOddFileInPlaceOfAnAssetOrASettingsFileIsAClearError) {
    for (Odd odd : kOdds) {
        SCOPED_TRACE(Reason(odd));
        // Each round starts from an empty folder, since mkfifo and create_symlink both fail when
        // something already has that name.
        fs::remove_all(dir_ / "assets");
        const fs::path root = dir_ / "assets";
        Make(root / "TestEntry" / "1.json", odd);
        Make(root / "BuildSettings.json", odd);
        Make(root / "sim" / "ads.json", odd);
        Make(root / "remote-config.json", odd);
        Resources::SetRoot(root.string());
        // With the root set, whatever the round before left in memory is dropped, so that the four
        // readers below open the files again.
        Resources::ClearCache();
        BuildSettings::Reload();
        AdsSimulator::Reset();
        RemoteConfigService::Reset();
        // Fifo and DevZero share their paths and their reason. Without this, the lines logged for
        // the first would satisfy the checks for the second.
        Log::ClearRecord();

        EXPECT_EQ(Resources::Load<TestEntry>("TestEntry/1"), nullptr);
        EXPECT_TRUE(Logged("asset " + (root / "TestEntry" / "1.json").string(), Reason(odd)));
        EXPECT_EQ(BuildSettings::GetString("links.privacy", "fallback"), "fallback");
        EXPECT_TRUE(Logged("build settings " + (root / "BuildSettings.json").string(), Reason(odd)));
        // The result is not needed; the call is there to have the settings read and the error
        // logged.
        AdsSimulator::Settings(AdNetwork::Mediation);
        EXPECT_TRUE(Logged("ads simulation " + (root / "sim" / "ads.json").string(), Reason(odd)));
        EXPECT_TRUE(RemoteConfigService::Answer().empty());
        EXPECT_TRUE(Logged("remote configuration service " + (root / "remote-config.json").string(), Reason(odd)));
    }
}

TEST_F(FilesTest, AWriteReplacesTheWholeFileOrLeavesItAsItWas) {
    const std::string path = (dir_ / "cache.json").string();
    std::string error;
    ASSERT_TRUE(files::WriteAtomically(path, "first", error)) << error;
    ASSERT_TRUE(files::WriteAtomically(path, "second", error)) << error;
    std::string text;
    ASSERT_EQ(files::ReadRegular(path, 100, text, error), files::ReadStatus::Ok);
    EXPECT_EQ(text, "second");
    // The temporary file cannot be made (a folder is in its way): the old file stays.
    fs::create_directories(path + ".tmp");
    EXPECT_FALSE(files::WriteAtomically(path, "third", error));
    // The error names the temporary path rather than the target, which shows at which step the
    // write stopped.
    EXPECT_NE(error.find(path + ".tmp"), std::string::npos) << error;
    ASSERT_EQ(files::ReadRegular(path, 100, text, error), files::ReadStatus::Ok);
    EXPECT_EQ(text, "second");
}

}  // namespace
