// The scenario runner as a program: exit codes and what it prints for a failing line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using RunResult = ProgramRun;

// `env`: variable settings put before the program, as "NAME=value ".
RunResult RunFixtures(const std::string& args, const std::string& env = "") {
    return RunCommand(env + BRAINROTS_FIXTURES_BINARY + " " + args);
}

const std::string kDir = std::string(BRAINROTS_TEST_DIR) + "/fixtures/";

TEST(RunnerProgram, FailingCheckPrintsFileLineExpectedAndFoundAndExitsOne) {
    RunResult r = RunFixtures("run " + kDir + "failing_check.scenario.txt");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("failing_check.scenario.txt:2: expect field FixturePanel.coins 99"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("expected: 99"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("found:    0"), std::string::npos) << r.output;
}

TEST(RunnerProgram, UnknownNamesAreReportedWithSuggestionsAndExitTwo) {
    RunResult r = RunFixtures("run " + kDir + "bad_names.scenario.txt");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    for (const char* want :
         {"bad_names.scenario.txt:2: unknown method \"FixturePanel.OnPress_Ad\"; did you mean: OnPress_Add",
          "bad_names.scenario.txt:3: unknown field \"FixturePanel.coinz\"; did you mean: coins?",
          "bad_names.scenario.txt:4: unknown type \"FixtureSpott\"; did you mean: FixtureSpot?"})
        EXPECT_NE(r.output.find(want), std::string::npos) << want << "\n" << r.output;
}

// Before `start` only the device and outside-world lines may stand: the others are refused when
// the file is read, each with its place and the reason.
TEST(RunnerProgram, LinesThatNeedTheGameBeforeStartAreRefusedWhenTheFileIsRead) {
    RunResult r = RunFixtures("run " + kDir + "needs_start.scenario.txt");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_EQ(r.output.find("needs_start.scenario.txt:1:"), std::string::npos) << r.output;  // focus may
    for (const char* want : {"needs_start.scenario.txt:2: this line needs a running game",
                             "needs_start.scenario.txt:3: this line needs a running game"})
        EXPECT_NE(r.output.find(want), std::string::npos) << want << "\n" << r.output;
}

// Several files in one run are independent: nothing one file sets (its lines before `start`
// included) reaches the next, in either order.
TEST(RunnerProgram, SeveralFilesInOneRunGiveTheResultsOfOneRunEach) {
    const std::string files[] = {kDir + "service_lines.scenario", kDir + "rewarded_video.scenario",
                                 kDir + "before_start.scenario", kDir + "runner_lines.scenario"};
    for (bool reversed : {false, true}) {
        std::string args = "run";
        for (int i = 0; i < 4; ++i) args += " " + files[reversed ? 3 - i : i];
        RunResult r = RunFixtures(args + " --start-order shuffle");
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
    }
}

TEST(RunnerProgram, BadCommandLineIsAUsageErrorWithExitTwo) {
    for (const char* args : {"", "run", "run --start-order sideways ", "play --seconds -3", "fly"}) {
        RunResult r = RunFixtures(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    }
    RunResult missing = RunFixtures("run /no/such/file.scenario");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

// A number of seconds that is no number, or too large to count frames of, and an empty data
// folder (which would be the user's own) are refused before anything runs or is written.
TEST(RunnerProgram, SecondsThatAreNoNumberAndAnEmptyDataFolderAreRefused) {
    const TempFolder home("brainrots-home");
    const std::string env = "HOME=" + home.path().string() + " XDG_DATA_HOME= ";
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"play --headless --seconds nan", "a number of seconds"},
        {"play --headless --seconds 1e300", "a number of seconds"},
        {"play --headless --seconds inf", "a number of seconds"},
        {"play --headless --seconds 0.1 --data ''", "the data folder's name is empty"},
        {"run --data '' " BRAINROTS_TEST_DIR "/fixtures/process_state.scenario", "the data folder's name is empty"},
    };
    for (const Case& c : cases) {
        RunResult r = RunFixtures(c.args, env);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "something was written into the user's folder";
}

// A data folder where none can be made: the game runs and tells the player on the terminal that
// their progress is not being saved.
TEST(RunnerProgram, PlayTellsThePlayerWhenProgressIsNotSaved) {
    const TempFolder dir("brainrots-play");
    const std::string blocker = (dir / "file").string();
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    RunResult r = RunFixtures("play --headless --seconds 0.1 --data " + blocker + "/data");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Your progress is not being saved: cannot create the folder " + blocker + "/data"),
              std::string::npos)
        << r.output;
}

TEST(RunnerProgram, PlayRunsHeadlessForAFixedTime) {
    const TempFolder dir("brainrots-play");
    RunResult r = RunFixtures("play --headless --seconds 1 --data " + dir.path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene: Fixture"), std::string::npos) << r.output;
}

// Typed lines: each runs as a scenario line, a failed check says what it found, and quitting
// saves what the player did.
TEST(RunnerProgram, PlayRunsTheLinesThePlayerTypes) {
    const TempFolder dir("brainrots-play");
    const std::string data = " --data " + dir.path().string();
    RunResult first = RunFixtures("play --headless" + data +
                                  " <<'EOF'\npress FixturePanel.OnPress_Add 10\nexpect pref Coins 99\n"
                                  "bogus line\nrestart\nload FixtureOther\nframes 1\nquit\nexpect pref Coins 10\nEOF");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("expected: 99"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("found:    10"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("quit and play again"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("scene: FixtureOther"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("found:    0"), std::string::npos) << first.output;  // nothing ran after quit

    RunResult second = RunFixtures("play --headless" + data + " <<'EOF'\nexpect pref Coins 10\nEOF");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("found:"), std::string::npos) << second.output;
}

}  // namespace
