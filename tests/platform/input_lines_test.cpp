// The player's-hands lines of the scenario runner when they cannot act: each failure names the
// line and what it needed, and exits 1; an unknown type in a path is caught before anything runs.
// (tests/fixtures/input_lines.scenario plays the lines that work.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

using RunResult = ProgramRun;

// Plays the lines in a separate process and returns its exit code and output. The file name is
// fixed because the expected messages quote it with a line number, as in "case.scenario:4".
RunResult RunScenario(const std::string& body) {
    const TempFolder dir("brainrots-input-lines");
    const std::string file = (dir / "case.scenario").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(file) << body;
    return RunCommand(std::string(BRAINROTS_FIXTURES_BINARY) + " run " + file + " --data " + (dir / "data").string());
}

TEST(InputLines, LinesThatCannotActFailWithWhatTheyNeeded) {
    const std::string onFixture = "start\nload InputFixture\nframes 1\n";
    struct Case {
        std::string lines;
        std::string failingLine;
        std::string found;
    };
    // Tag indexes count from 0: with three active markers, #3 is already past the end. The last
    // two cases leave out the fixture scene, as they need a scene without a player or camera.
    const Case cases[] = {
        {onFixture + "axis Throttle 1\n", "case.scenario:4: axis Throttle 1", "no axis \"Throttle\""},
        {onFixture + "axis Vertcal 1\n", "axis Vertcal 1", "did you mean: Vertical?"},
        {onFixture + "button Fire down\n", "button Fire down", "no button \"Fire\""},
        {onFixture + "key Hyper\n", "key Hyper", "no key \"Hyper\""},
        {onFixture + "teleport tag:Nothing\n", "teleport tag:Nothing", "0 active object(s) with that tag"},
        {onFixture + "teleport tag:Marker#3\n", "teleport tag:Marker#3", "3 active object(s) with that tag"},
        {onFixture + "teleport InputFixtureMarker#7\n", "teleport InputFixtureMarker#7",
         "no active InputFixtureMarker#7"},
        {onFixture + "teleport InputProbe.vertical\n", "teleport InputProbe.vertical", "not an object"},
        {onFixture + "touch-world 0 0 -50\n", "touch-world 0 0 -50", "is behind it"},
        {onFixture + "touch-world 400 0 10\n", "touch-world 400 0 10", "is off the screen"},
        // The engine's first fixture scene has neither a player nor a camera.
        {"start\nteleport 1 2 3\n", "teleport 1 2 3", "an active object tagged \"Player\""},
        {"start\ntouch-world 0 0 0\n", "touch-world 0 0 0", "a main camera"},
    };
    // Each case has its own process and folder, so a failure cannot carry over into the next one.
    for (const Case& c : cases) {
        RunResult r = RunScenario(c.lines);
        EXPECT_EQ(r.exitCode, 1) << c.lines << r.output;
        EXPECT_NE(r.output.find(c.failingLine), std::string::npos) << c.failingLine << "\n" << r.output;
        EXPECT_NE(r.output.find(c.found), std::string::npos) << c.found << "\n" << r.output;
    }
}

TEST(InputLines, UnknownTypesInTargetsAreCaughtBeforeTheRun) {
    RunResult r = RunScenario("start\nteleport InputFixtureMarkr#1\ntouch-world InputProbeX.home\n");
    // Exit code 2 sets a scenario refused before the run apart from one that failed while running,
    // which exits with 1.
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("case.scenario:2: unknown type \"InputFixtureMarkr\"; did you mean: InputFixtureMarker"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("case.scenario:3: unknown type \"InputProbeX\""), std::string::npos) << r.output;
}

}  // namespace
