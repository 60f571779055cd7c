// The per-build settings file: values by dotted path, and a clear line for a broken file.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/build_settings.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "support/temp_folder.h"

namespace {

// Points the resource root at a temporary folder for each test, so the settings file read is the
// one the test wrote.
class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearRecord();
        oldRoot = Resources::Root();
        root = folder.path();
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The root goes back first, so that the reload no longer looks at the temporary folder and
        // its values do not reach later tests.
        Resources::SetRoot(oldRoot);
        BuildSettings::Reload();
    }
    void Write(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // Reload.
        std::ofstream(root / "BuildSettings.json") << text;
        BuildSettings::Reload();
    }
    static int Errors() {
        int n = 0;
        // Each matching line adds one, whatever its level.
        for (auto& l : Log::Lines()) n += l.text.find("build settings") != std::string::npos;
        return n;
    }
    TempFolder folder{"brainrots-build-settings"};
    std::string oldRoot;
    std::filesystem::path root;
};

TEST_F(BuildSettingsTest, ReadsValuesByPathAndReportsEachBadPathOnce) {
    Write(R"({"links": {"privacy": "https://a.example/p"}, "ads": {"count": 3, "ids": ["x", "y"]}})");
    EXPECT_EQ(BuildSettings::GetString("links.privacy"), "https://a.example/p");
    EXPECT_EQ(BuildSettings::GetInt("ads.count"), 3);
    EXPECT_EQ(BuildSettings::GetStrings("ads.ids"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Errors(), 0);

    EXPECT_EQ(BuildSettings::GetString("links.store", "none"), "none");
    EXPECT_EQ(BuildSettings::GetString("links.store", "none"), "none");
    EXPECT_EQ(BuildSettings::GetInt("links.privacy", -1), -1);  // a text, not a number
    EXPECT_EQ(BuildSettings::GetString("links.privacy.deeper"), "");
    // One line per distinct failure: the missing store link, asked for twice but reported once,
    // the text read as a number, and the path that goes on below a text.
    EXPECT_EQ(Errors(), 3);
}

TEST_F(BuildSettingsTest, MissingOrMalformedFileGivesFallbacks) {
    // In turn: an empty file, a cut-off object, valid JSON whose top level is an array, and bytes
    // that are no JSON.
    for (const char* text : {"", "{\"links\": ", "[1, 2]", "\x01\x02 not json"}) {
        Log::ClearRecord();
        Write(text);
        EXPECT_EQ(BuildSettings::GetString("links.privacy", "fallback"), "fallback") << text;
        EXPECT_GE(Errors(), 1);
    }
    std::filesystem::remove(root / "BuildSettings.json");
    BuildSettings::Reload();
    // Cleared after the reload, so the line checked below must come from the lookup itself.
    Log::ClearRecord();
    EXPECT_EQ(BuildSettings::GetInt("ads.count", 7), 7);
    EXPECT_TRUE(Log::Lines().size() >= 1 && Log::Lines()[0].text.find("cannot be read") != std::string::npos);
}

}  // namespace
