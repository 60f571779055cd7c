// Bounded growth: the in-memory log record keeps the latest lines, the log file rotates, the
// analytics record is capped, and a scenario check never misses a dropped line silently.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "platform/headless/runner.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;

namespace {

// Squeezes the shared limits of Log and Analytics down to small numbers and checks what stays in
// memory, on disk and in a scenario's result. The limits are static and outlive a test, so the
// fixture puts the defaults back in TearDown. Files go to the folder of the engine fixture, which
// is asked for only after that fixture's own SetUp.
class LogBoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = Folder().path();
    }
    void TearDown() override {
        // Runs even when an ASSERT ends a test early, so neither an open log file nor a tiny limit
        // reaches the next test.
        Log::Close();
        Log::SetLimits(Log::kDefaultRecordLimit, Log::kDefaultFileLimitBytes);
        Analytics::FileLimitBytes() = Analytics::kDefaultFileLimitBytes;
        EngineTest::TearDown();
    }
    // A missing file counts as 0 bytes instead of throwing. An upper bound alone would therefore
    // pass for a file that was never written, so the tests also check existence or a size above 0.
    static std::uintmax_t Size(const fs::path& p) {
        std::error_code ec;
        const std::uintmax_t n = fs::file_size(p, ec);
        return ec ? 0 : n;
    }
    fs::path dir_;
};

TEST_F(LogBoundTest, TheRecordKeepsTheLatestLinesAndCountsWhatItDropped) {
    Log::SetLimits(3, Log::kDefaultFileLimitBytes);
    for (int i = 0; i < 5; ++i) Log::Info("line " + std::to_string(i));
    // An ASSERT, because front() and back() below need a record with lines in it.
    ASSERT_EQ(Log::Lines().size(), 3u);
    EXPECT_EQ(Log::Lines().front().text, "line 2");
    EXPECT_EQ(Log::Lines().back().text, "line 4");
    EXPECT_EQ(Log::Written(), 5u);
    EXPECT_EQ(Log::Dropped(), 2u);
    Log::ClearRecord();
    EXPECT_EQ(Log::Written(), 0u);
    EXPECT_EQ(Log::Dropped(), 0u);
}

TEST_F(LogBoundTest, TheLogFileRotatesAndTheAnalyticsRecordIsCapped) {
    constexpr std::size_t kBytes = 4000;
    Log::SetLimits(Log::kDefaultRecordLimit, kBytes);
    Log::Open((dir_ / "game.log").string(), false);
    // The texts alone come to 17,890 bytes, more than three files of 4000 can hold, so the
    // rotation has to discard old lines as well as rename files.
    for (int i = 0; i < 500; ++i) Log::Info("a line of the game's log, number " + std::to_string(i));
    Log::Close();
    for (const char* name : {"game.log", "game.1.log", "game.2.log"}) {
        EXPECT_TRUE(fs::exists(dir_ / name)) << name;
        EXPECT_LE(Size(dir_ / name), kBytes) << name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "game.3.log"));

    Analytics::FileLimitBytes() = kBytes;
    Analytics::SetRecordFile((dir_ / "analytics.jsonl").string());
    for (int i = 0; i < 500; ++i) Analytics::LogEvent("ad_impression", {AnalyticsParam::Number("value", i)});
    // The analytics file may pass its limit by up to 200 bytes here, while the log files above
    // must stay within theirs.
    EXPECT_LE(Size(dir_ / "analytics.jsonl"), kBytes + 200);
    EXPECT_LE(Size(dir_ / "analytics.jsonl.1"), kBytes + 200);
    EXPECT_GT(Size(dir_ / "analytics.jsonl.1"), 0u);
    // The file limit does not shorten the list of events in memory.
    EXPECT_EQ(Analytics::Events().size(), 500u);
    Analytics::SetRecordFile("");
}

// A check whose lines the bound dropped fails and says so; with room it passes.
TEST_F(LogBoundTest, AScenarioCheckFailsWhenTheLinesItNeedsWereDropped) {
    const fs::path scenario = dir_ / "dropped.scenario";
    // The unnamed stream is destroyed at the end of this statement, so the scenario is flushed and
    // closed before the runner reads it.
    std::ofstream(scenario) << "set pref gdprok int 1\n"
                               "set pref PurchasedBrainrots_Brainrot string \"7;7;7;7;7;7;\"\n"
                               "start\n"
                               "load Gameplay\n"
                               "frames 2\n"
                               "mark\n"
                               "expect no log \"never logged\"\n"
                               "load Gameplay\n"
                               "frames 2\n"
                               "expect log \"skipped the record \\\"7\\\"\" times 6\n";
    RunnerOptions options;
    options.firstScene = "Splash";
    for (const bool bounded : {true, false}) {
        SCOPED_TRACE(bounded ? "4 lines kept" : "the default bound");
        Log::SetLimits(bounded ? 4 : Log::kDefaultRecordLimit, Log::kDefaultFileLimitBytes);
        testing::internal::CaptureStdout();
        const int result = RunScenarioFiles({scenario.string()}, options);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, bounded ? 1 : 0) << output;
        if (bounded) {
            EXPECT_NE(output.find("dropped.scenario:10:"), std::string::npos) << output;
            EXPECT_NE(output.find("were dropped by the log record's bound (it keeps the last 4 lines)"),
                      std::string::npos)
                << output;
        }
    }
}

}  // namespace
