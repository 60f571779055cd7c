// The brainrot catalogue is what its folder lists: a missing or broken entry costs only itself,
// with an error line naming its file; entries that would break the economy are refused.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/brainrot_data.h"
#include "plant/plant_data.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own copy of the source assets and deletes or rewrites files there. Three of
// the tests then point Resources at the copy and load entries in this process, judging the outcome
// by null or non-null results and by counting error lines in the log. The last hands the copy's
// path to the game binary instead. The damage has to be in place before the root is switched,
// because the folder is listed once per assets folder.
class CatalogueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root_ = Folder() / "assets";
        fs::copy(BRAINROTS_SOURCE_ASSETS, root_, fs::copy_options::recursive);
        oldRoot_ = Resources::Root();
    }
    void TearDown() override {
        // The root goes back before the cache is cleared, so nothing read from the damaged copy
        // can be served to a later test.
        Resources::SetRoot(oldRoot_);
        Resources::ClearCache();
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    // The shipped entry with one field's value replaced.
    void Replace(const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(root_ / name);
        std::string text(std::istreambuf_iterator<char>(in), {});
        const std::size_t at = text.find(from);
        // A fatal assertion inside a helper leaves only the helper: the file stays unchanged and
        // the test body carries on.
        ASSERT_NE(at, std::string::npos) << name;
        // Only the first match changes. The callers' search text ends just before the number, so
        // adding a minus turns a value such as 250 into -250.
        text.replace(at, from.size(), to);
        Write(name, text);
    }
    // Each matching line adds 0 or 1, however often the text occurs in it, and warnings are not
    // counted.
    static int ErrorsWith(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::Lines()) n += l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
        return n;
    }
    // The damage the scenario broken_catalogue.scenario.txt is played on.
    void Damage() {
        fs::remove(root_ / "BrainrotData" / "0.json");
        // The text stops inside the name array, so it cannot be parsed.
        Write("BrainrotData/3.json", "{\"brainletId\": 3, \"brainletName\": [");
        Replace("BrainrotData/5.json", "\"brainletPurchasePrice\": ", "\"brainletPurchasePrice\": -");
        Write("BrainrotData/notes.json", "{}");
        Replace("PlantData/sunpea.json", "\"coinPrice\": ", "\"coinPrice\": -");
    }

    fs::path root_;
    std::string oldRoot_;
};

TEST_F(CatalogueTest, TheFolderIsListedAndEachBadEntryIsNamed) {
    Damage();
    // Together with 0.json, removed by Damage, this makes a run of three missing ids, expected as
    // one error line for the range.
    fs::remove(root_ / "BrainrotData" / "1.json");
    fs::remove(root_ / "BrainrotData" / "2.json");
    Resources::SetRoot(root_.string());
    // Ids run from 0 to 12, so the size is the highest id plus one: the gaps and the refused
    // entries still count.
    EXPECT_EQ(BrainrotData::CatalogueSize(), 13);
    EXPECT_EQ(ErrorsWith("BrainrotData/0.json to BrainrotData/2.json: missing"), 1);
    EXPECT_EQ(ErrorsWith((root_ / "BrainrotData" / "3.json").string()), 1);
    EXPECT_EQ(ErrorsWith("brainletPurchasePrice is negative"), 1);
    EXPECT_EQ(ErrorsWith("BrainrotData/notes.json: not a catalogue entry"), 1);
    for (int id : {0, 1, 2, 3, 5}) EXPECT_EQ(BrainrotData::Load(id), nullptr) << id;
    for (int id : {4, 6, 12}) EXPECT_NE(BrainrotData::Load(id), nullptr) << id;
    // Listed once per assets folder.
    EXPECT_EQ(BrainrotData::CatalogueSize(), 13);
    EXPECT_EQ(ErrorsWith("missing"), 1);
}

TEST_F(CatalogueTest, AnEmptyFolderSaysSo) {
    fs::remove_all(root_ / "BrainrotData");
    // The folder is made again so that this is the empty case, not the missing one.
    fs::create_directories(root_ / "BrainrotData");
    Resources::SetRoot(root_.string());
    EXPECT_EQ(BrainrotData::CatalogueSize(), 0);
    EXPECT_EQ(ErrorsWith("holds no entries"), 1);
}

TEST_F(CatalogueTest, NegativePricesEarningsAndHealthAreRefused) {
    struct Case {
        const char* file;
        const char* field;
        const char* becomes;
    } cases[] = {
        {"BrainrotData/1.json", "\"brainletPurchasePrice\": ", "\"brainletPurchasePrice\": -"},
        {"BrainrotData/2.json", "\"brainletSellPrice\": ", "\"brainletSellPrice\": -"},
        {"BrainrotData/4.json", "\"brainletEarning\": ", "\"brainletEarning\": -"},
        {"BrainrotData/6.json", "\"brainletHealth\": ", "\"brainletHealth\": -"},
        {"PlantData/sunpea.json", "\"coinPrice\": ", "\"coinPrice\": -"},
        {"PlantData/frostcap.json", "\"gemPrice\": ", "\"gemPrice\": -"},
    };
    for (const Case& c : cases) Replace(c.file, c.field, c.becomes);
    Resources::SetRoot(root_.string());
    for (int id : {1, 2, 4, 6}) EXPECT_EQ(BrainrotData::Load(id), nullptr) << id;
    EXPECT_NE(BrainrotData::Load(3), nullptr);
    EXPECT_EQ(PlantData::Load("sunpea"), nullptr);
    EXPECT_EQ(PlantData::Load("frostcap"), nullptr);
    EXPECT_NE(PlantData::Load("chillipop"), nullptr);
    // Six damaged files give six lines, one for each refused entry.
    EXPECT_EQ(ErrorsWith("is negative"), 6);
}

// The real game on the damaged catalogue: the scenes build, and what loads is for sale.
TEST_F(CatalogueTest, TheGameScenesBuildOnADamagedCatalogue) {
    Damage();
    const std::string command = std::string(BRAINROTS_BINARY) + " run " + BRAINROTS_TEST_DIR +
                                "/fixtures/broken_catalogue.scenario.txt --assets " + root_.string() + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // A line longer than the buffer arrives in pieces that are joined here. Reading to the end
    // before pclose keeps the child from blocking on a full pipe.
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) output += buf.data();
    // pclose returns a wait status, not an exit code; the exit code means something only if the
    // process ended by itself.
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

}  // namespace
