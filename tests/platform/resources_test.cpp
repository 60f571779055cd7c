/*
 * Checks how typed assets are loaded from JSON files under a root folder, and how the results are
 * cached. A test writes files into a temp folder, loads them by a path without the extension, and
 * then looks at the returned object and the error lines in the log. Hits, misses and failures are
 * all remembered until the cache is cleared, so a test that needs a fresh read must use a new path
 * or clear the cache. The root and the cache are shared by the whole program, which is why the
 * fixture puts the old root back and clears the cache around each test.
 */
#include "platform/core/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;

namespace {

class TestCreature : public Asset {
public:
    int id = 0;
    std::string icon;
    float speed = 1.0f;
    // The loader passes its visitor through here; the names given are the JSON keys. A key missing
    // from the file is no error, and neither is an extra one.
    template <class V>
    void reflect(V& v) {
        v.field("id", id);
        v.field("icon", icon);
        v.field("speed", speed);
    }
};

// A second asset type, needed to ask for one path as two different types.
class TestSeed : public Asset {
public:
    int price = 0;
    template <class V>
    void reflect(V& v) {
        v.field("price", price);
    }
};

}  // namespace

// Registration is done at global scope, so the unnamed namespace is closed before it and opened
// again after.
BRAINROTS_REGISTER_ASSET(TestCreature)
BRAINROTS_REGISTER_ASSET(TestSeed)

namespace {

// Copies the text of the error lines recorded since the log was last cleared; lines of other
// levels are left out.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const LogLine& line : Log::Lines())
        if (line.level == LogLevel::Error) out.push_back(line.text);
    return out;
}

// A temp folder holding assets/ (the root) and, beside it, files a bad path might reach.
class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        base_ = Folder().path();
        root_ = base_ / "assets";
        fs::create_directories(root_);
        // The old root must be read before it is replaced, or TearDown would restore the temp
        // folder.
        oldRoot_ = Resources::Root();
        Resources::SetRoot(root_.string());
        Resources::ClearCache();
    }
    void TearDown() override {
        // Drops the assets loaded from the temp folder, so a later test cannot be given them for
        // the same path.
        Resources::ClearCache();
        Resources::SetRoot(oldRoot_);
        EngineTest::TearDown();
    }

    void Write(const fs::path& file, const std::string& text) {
        // A stream does not create missing folders, so they are made first. Binary mode keeps the
        // bytes exactly as given, which the test with invalid text relies on.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    void WriteAsset(const std::string& path, const std::string& text) { Write(root_ / (path + ".json"), text); }
    std::string FileOf(const std::string& path) const { return (root_ / (path + ".json")).string(); }

    fs::path base_, root_;
    std::string oldRoot_;
};

TEST_F(ResourcesTest, LoadsFieldsWithNameAndPath) {
    WriteAsset("BrainrotData/3", R"({"id":3,"icon":"Icons/noob","extra":[1,2],"speed":2.5})");
    TestCreature* c = Resources::Load<TestCreature>("BrainrotData/3");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, 3);
    EXPECT_EQ(c->icon, "Icons/noob");
    EXPECT_EQ(c->speed, 2.5f);
    // The name is the last part of the path, while path() keeps the whole of it.
    EXPECT_EQ(c->name, "3");
    EXPECT_EQ(c->path(), "BrainrotData/3");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ResourcesTest, SamePathGivesSameObjectUntilTheCacheIsCleared) {
    WriteAsset("BrainrotData/1", R"({"id":1})");
    TestCreature* first = Resources::Load<TestCreature>("BrainrotData/1");
    ASSERT_NE(first, nullptr);
    Ref<TestCreature> ref(first);

    WriteAsset("BrainrotData/1", R"({"id":2})");
    EXPECT_EQ(Resources::Load<TestCreature>("BrainrotData/1"), first);
    EXPECT_EQ(first->id, 1);

    // Clearing the cache destroys the assets: the Ref turns null, and the plain pointer first must
    // not be used from here on.
    Resources::ClearCache();
    EXPECT_EQ(ref, nullptr);
    TestCreature* fresh = Resources::Load<TestCreature>("BrainrotData/1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->id, 2);
}

TEST_F(ResourcesTest, MissingEntryGivesNullWithoutALogLineAndStaysMissing) {
    EXPECT_EQ(Resources::Load<TestCreature>("BrainrotData/404"), nullptr);
    EXPECT_EQ(Resources::Load<TestCreature>("NoSuchFolder/1"), nullptr);
    EXPECT_TRUE(Log::Lines().empty());

    // The miss is remembered for the run, like a hit.
    WriteAsset("BrainrotData/404", R"({"id":404})");
    EXPECT_EQ(Resources::Load<TestCreature>("BrainrotData/404"), nullptr);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(ResourcesTest, BadEntryGivesNullAndOneErrorNamingTheFile) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"", "malformed JSON"},
        {R"({"id":3,)", "malformed JSON"},
        {"[1,2]", "expected a JSON object"},
        {R"({"id":"three"})", "id: expected an integer"},
        {R"({"id":3,"speed":1e40})", "speed: number out of range for a float"},
        {"{\"icon\":\"\xff\"}", "malformed JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own path, because a failure is remembered and a shared path would
        // answer with the first case's result.
        const std::string path = "Bad/" + std::to_string(n++);
        WriteAsset(path, c.text);
        Log::ClearRecord();
        // Two attempts but one error below: the second is answered from the cache without reading
        // or reporting again.
        for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(Resources::Load<TestCreature>(path), nullptr) << c.text;
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file and the reason.
        EXPECT_EQ(errors[0].rfind("asset " + FileOf(path) + ": " + c.what, 0), 0u) << errors[0];
    }
}

TEST_F(ResourcesTest, FolderInPlaceOfAFileIsAnError) {
    // The name exists but is a folder, so it must not pass for a missing entry, which would give
    // null without a log line.
    fs::create_directories(root_ / "BrainrotData" / "7.json");
    EXPECT_EQ(Resources::Load<TestCreature>("BrainrotData/7"), nullptr);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(FileOf("BrainrotData/7")), std::string::npos) << errors[0];
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // Readable files outside the root, each one a valid entry if a lookup reached it.
    Write(base_ / "secret.json", R"({"id":99})");
    WriteAsset("Inside/ok", R"({"id":1})");
    const std::string outside = (base_ / "secret").string();
    // Besides the paths that climb out, this lists other spellings of a file that does exist, such
    // as a doubled slash. The length 10 keeps the zero byte inside the string: nine visible
    // characters and the zero.
    const std::vector<std::string> paths = {
        "../secret",
        "Inside/../../secret",
        "..",
        outside,
        "Inside\\ok",
        std::string("Inside/ok\0", 10),
        std::string("Ins\0ide/ok", 10),
        "",
        "Inside//ok",
        "./Inside/ok",
        "Inside/ok/",
    };
    for (const std::string& path : paths) {
        Log::ClearRecord();
        EXPECT_EQ(Resources::Load<TestCreature>(path), nullptr) << path;
        const std::vector<std::string> errors = Errors();
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
        // The refused path may contain a zero byte, which must not end up in the log text.
        EXPECT_EQ(errors[0].find('\0'), std::string::npos);
    }
    // The plain spelling loads, so the refusals above are due to the form of the path and not to a
    // missing file.
    EXPECT_NE(Resources::Load<TestCreature>("Inside/ok"), nullptr);
}

TEST_F(ResourcesTest, PathLoadedAsAnotherTypeGivesNullAndAnError) {
    WriteAsset("PlantData/1", R"({"price":5,"id":1})");
    ASSERT_NE(Resources::Load<TestSeed>("PlantData/1"), nullptr);
    // The file also has an id and could be read as a creature, but the path is already held as a
    // seed. The request is refused with both types named, and the seed stays available.
    EXPECT_EQ(Resources::Load<TestCreature>("PlantData/1"), nullptr);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TestSeed"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("TestCreature"), std::string::npos) << errors[0];
    EXPECT_NE(Resources::Load<TestSeed>("PlantData/1"), nullptr);
}

}  // namespace
