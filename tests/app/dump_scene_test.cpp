// `brainrots dump-scene`: the JSON form of a built scene that the golden files of tests/golden/
// hold, checked here on the fixture scene made for it.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/program_run.h"

namespace {

// Each test runs a built program as a shell command and checks its exit code and captured output.
// The dumps go through this helper, which discards standard error so that nothing written there
// can mix with the JSON to be parsed or the bytes to be compared.
ProgramRun DumpFixture(const std::string& scene) {
    return RunCommand(std::string(BRAINROTS_FIXTURES_BINARY) + " dump-scene " + scene + " 2>/dev/null");
}

TEST(DumpScene, PrintsTheSceneAsBuiltWithPathsForReferences) {
    const ProgramRun run = DumpFixture("DumpFixture");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json scene = nlohmann::json::parse(run.output);
    EXPECT_EQ(scene["scene"], "DumpFixture");
    // The sizes are asserted before indexing because operator[] on a const json array does not
    // check its bounds.
    ASSERT_EQ(scene["objects"].size(), 1u);
    const nlohmann::json& root = scene["objects"][0];
    EXPECT_EQ(root["name"], "Root");
    ASSERT_EQ(root["children"].size(), 3u);
    const nlohmann::json& twin = root["children"][1];
    EXPECT_EQ(twin["active"], false);
    EXPECT_EQ(twin["tag"], "Player");
    EXPECT_EQ(twin["layer"], 3);
    // Numbers compare by value, so 1 and 1.0 both match here.
    EXPECT_EQ(twin["transform"]["localPosition"], nlohmann::json::parse("[1, 2.5, -3]"));

    ASSERT_EQ(root["components"].size(), 2u);
    const nlohmann::json& probe = root["components"][0];
    EXPECT_EQ(probe["type"], "DumpProbe");
    // An absent key differs from false: the first probe has no "enabled" at all, while the second
    // component holds false.
    EXPECT_FALSE(probe.contains("enabled"));
    EXPECT_EQ(root["components"][1]["enabled"], false);
    const nlohmann::json& fields = probe["fields"];
    EXPECT_EQ(fields["ratio"], 0.5);
    EXPECT_EQ(fields["broken"], "nan");  // no JSON number for it
    // This compares decoded text, so the quotes and the line break must have been escaped in the
    // dump.
    EXPECT_EQ(fields["note"], "say \"hi\"\nthen go");
    EXPECT_EQ(fields["flags"], nlohmann::json::parse("[true, false]"));
    EXPECT_EQ(fields["range"], nlohmann::json::parse(R"({"low": 0, "high": 1})"));
    // Siblings of one name and components of one type are told apart by their index.
    EXPECT_EQ(fields["target"], "Root/Twin[1]");
    EXPECT_EQ(fields["other"], "Root:DumpProbe[1]");
    EXPECT_EQ(fields["prefab"], "template:DumpPrefab");
    EXPECT_EQ(root["components"][1]["fields"]["target"], nullptr);

    // A binding's argument prints beside its target and method.
    const nlohmann::json& binding = root["children"][2]["components"][0]["fields"]["onClick"]["bindings"][0];
    EXPECT_EQ(binding["target"], "Root:DumpProbe[0]");
    EXPECT_EQ(binding["method"], "Pick");
    EXPECT_EQ(binding["argument"], "int 2");

    ASSERT_EQ(scene["templates"].size(), 1u);
    EXPECT_EQ(scene["templates"][0]["components"][0]["fields"]["text"], "in a template");
}

TEST(DumpScene, TheSameSceneGivesTheSameBytes) {
    const ProgramRun first = DumpFixture("Gameplay");
    const ProgramRun second = DumpFixture("Gameplay");
    ASSERT_EQ(first.exitCode, 0);
    // Without this, two runs that both print nothing would count as equal.
    EXPECT_FALSE(first.output.empty());
    EXPECT_EQ(first.output, second.output);
}

TEST(DumpScene, AnUnknownNameListsTheScenes) {
    // DumpFixture does not fit here: this runs the other binary and leaves standard error
    // unredirected.
    const ProgramRun run = RunCommand(std::string(BRAINROTS_BINARY) + " dump-scene Nowhere");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("no scene is named \"Nowhere\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("GameplayPlant"), std::string::npos) << run.output;
}

}  // namespace
