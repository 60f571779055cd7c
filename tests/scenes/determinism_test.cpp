// The game's scenes are deterministic: ten seconds of "Gameplay" and of "GameplayPlant" with the
// same seed and start order leave the same state, field for field, in every run. Each run is a
// process of its own (this test program started again), so a state that hangs on addresses, on
// the order of a hashed container, on the machine's clock or on memory nobody set shows up as a
// difference between the two.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "scenes/real_scene.h"
#include "scenes/world_state.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace {

constexpr int kFrames = 600;
constexpr std::uint32_t kSeed = 1;
// Set in a child run: the file that receives the state of the scene after its frames.
constexpr const char* kChildVariable = "BRAINROTS_DETERMINISM_RECORD";

struct Case {
    const char* scene;
    StartOrder order;
    const char* orderName;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene << " " << c.orderName; }

std::string Hex(std::uint64_t v) {
    std::ostringstream out;
    out << std::hex << std::setw(16) << std::setfill('0') << v;
    return out.str();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The child's part: play the scene and write its state.
void PlayAndRecord(const Case& c, const std::string& recordFile) {
    TempFolder data("brainrots-determinism");
    HeadlessHost host;
    ASSERT_TRUE(BootIntoScene(host, data.path().string(), c.scene, c.order, kSeed)) << c.scene;
    for (int i = 0; i < kFrames; ++i) host.Frame();
    ASSERT_EQ(SceneManager::ActiveSceneName(), c.scene) << "the scene changed while nobody played";
    const WorldState state = CaptureWorldState();
    host.Kill();
    World::Reset();
    std::ofstream(recordFile, std::ios::binary) << state.Text();
}

// The objects whose lines differ, each with its first differing line, so a failure says where.
std::string Differences(const WorldState& a, const WorldState& b) {
    std::map<std::string, std::uint64_t> ha, hb;
    for (const WorldStateLine& l : a.lines) ha[l.object] = HashText(l.entry + "=" + l.value, ha[l.object]);
    for (const WorldStateLine& l : b.lines) hb[l.object] = HashText(l.entry + "=" + l.value, hb[l.object]);
    std::ostringstream out;
    int shown = 0;
    for (const auto& [object, h] : ha) {
        auto other = hb.find(object);
        if (other == hb.end()) {
            if (shown++ < 10) out << "  only in the first run: " << object << "\n";
            continue;
        }
        if (other->second == h) continue;
        if (shown++ >= 10) continue;
        std::map<std::string, std::string> va, vb;
        for (const WorldStateLine& l : a.lines)
            if (l.object == object) va[l.entry] = l.value;
        for (const WorldStateLine& l : b.lines)
            if (l.object == object) vb[l.entry] = l.value;
        out << "  " << object << " (" << Hex(h) << " / " << Hex(other->second) << ")\n";
        for (const auto& [entry, value] : va) {
            auto vbIt = vb.find(entry);
            const std::string second = vbIt == vb.end() ? "<missing>" : vbIt->second;
            if (second != value) {
                out << "    " << entry << ": " << value << " / " << second << "\n";
                break;
            }
        }
    }
    for (const auto& [object, h] : hb)
        if (!ha.count(object) && shown++ < 10) out << "  only in the second run: " << object << "\n";
    if (shown > 10) out << "  ... and " << (shown - 10) << " more objects\n";
    return out.str();
}

class RealSceneDeterminism : public ::testing::TestWithParam<Case> {};

TEST_P(RealSceneDeterminism, SameSeedLeavesTheSameStateInEveryProcess) {
    const Case& c = GetParam();
    if (const char* record = std::getenv(kChildVariable)) {
        PlayAndRecord(c, record);
        return;
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();

    TempFolder records("brainrots-determinism-records");
    const std::string files[2] = {(records / "first.txt").string(), (records / "second.txt").string()};
    // Both runs at once, each in a process of its own. The second one's new memory is filled
    // with a pattern (glibc's allocator, or AddressSanitizer's), so a value read before anything
    // set it differs between the two.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string perturbed = std::string("MALLOC_PERTURB_=90 ASAN_OPTIONS='") + (asan ? asan : "") +
                                  (asan && *asan ? ":" : "") + "malloc_fill_byte=90' ";
    FILE* pipes[2];
    for (int i = 0; i < 2; ++i) {
        const std::string command = (i == 1 ? perturbed : std::string()) + kChildVariable + "='" + files[i] + "' '" +
                                    self + "' --gtest_filter='" + filter + "' 2>&1";
        pipes[i] = popen(command.c_str(), "r");
        ASSERT_NE(pipes[i], nullptr);
    }
    std::string output[2];
    int status[2];
    for (int i = 0; i < 2; ++i) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipes[i])) output[i] += buf;
        status[i] = pclose(pipes[i]);
    }
    for (int i = 0; i < 2; ++i) ASSERT_EQ(status[i], 0) << "run " << i + 1 << ":\n" << output[i];

    const WorldState first = WorldState::FromText(ReadFile(files[0]));
    const WorldState second = WorldState::FromText(ReadFile(files[1]));
    ASSERT_FALSE(first.lines.empty());
    std::cout << c.scene << " " << c.orderName << " seed " << kSeed << " after " << kFrames
              << " frames: " << Hex(first.hash) << " / " << Hex(second.hash) << " (" << first.lines.size() << " values)"
              << std::endl;
    if (first.hash != second.hash) {
        // Kept for a closer look: the whole record of both runs, one value a line.
        const std::string kept = (std::filesystem::path(::testing::TempDir()) /
                                  (std::string("determinism-") + c.scene + "-" + c.orderName))
                                     .string();
        std::filesystem::create_directories(kept);
        std::filesystem::copy_file(files[0], kept + "/first.txt", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(files[1], kept + "/second.txt", std::filesystem::copy_options::overwrite_existing);
        ADD_FAILURE() << "two runs of " << c.scene << " (" << c.orderName << ", seed " << kSeed
                      << ") differ; both records kept in " << kept << "\n"
                      << Differences(first, second);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealSceneDeterminism,
                         ::testing::Values(Case{"Gameplay", StartOrder::Forward, "forward"},
                                           Case{"Gameplay", StartOrder::Reverse, "reverse"},
                                           Case{"Gameplay", StartOrder::Shuffle, "shuffle"},
                                           Case{"GameplayPlant", StartOrder::Forward, "forward"},
                                           Case{"GameplayPlant", StartOrder::Reverse, "reverse"},
                                           Case{"GameplayPlant", StartOrder::Shuffle, "shuffle"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.scene) + "_" + info.param.orderName;
                         });

// The record itself: references print as the places of their targets (in the scene, or inside a
// template), never as addresses; texts stay on one line; the text reads back to the same hash.
TEST(WorldStateRecord, ReferencesPrintAsPlacesAndTheTextReadsBack) {
    World::Reset();
    GameObject* prefab = World::Get().Template("Prefab", [](GameObject& root) { root.AddComponent<Recorder>(); });
    World::Get().LoadSceneFrom("Record", [&](Scene& s) {
        Recorder* first = s.CreateObject("Same")->AddComponent<Recorder>();
        GameObject* second = s.CreateObject("Same");
        Recorder* child = s.CreateObject("Child", second)->AddComponent<Recorder>();
        first->other = second;
        first->peer = child;
        first->label = "two\nlines";
        first->list = {prefab, nullptr};
    });
    const WorldState state = CaptureWorldState();
    const std::string text = state.Text();
    for (const char* line :
         {"Record/Same#0 | name = Same\n", "Record/Same#1/Child#0 | activeInHierarchy = true\n",
          "Record/Same#0 | Recorder#0.other = Record/Same#1\n",
          "Record/Same#0 | Recorder#0.peer = Record/Same#1/Child#0:Recorder#0\n",
          "Record/Same#0 | Recorder#0.label = two\\nlines\n",
          "Record/Same#0 | Recorder#0.list[0] = template Prefab#0\n", "Record/Same#0 | Recorder#0.list[1] = none\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in:\n" << text;
    EXPECT_EQ(WorldState::FromText(text).hash, state.hash);
    World::Reset();
}

}  // namespace
