// The engine context: one reset brings every module back to a fresh process's state, the modules
// run at each frame's end in the order of the list, and a host boots a fresh engine as the caller
// left it but starts a used one over.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads_sdk/sim_schedule.h"
#include "platform/analytics/analytics.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/headless/host.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/remote_config/remote_config.h"

namespace {

int gameStatic = 0;  // stands for a game class's static state
void ResetGameStatic() { gameStatic = 0; }
BRAINROTS_REGISTER_GAME_RESET(EngineTestStatic, &ResetGameStatic)

// What each module holds when it has been used; each entry says whether it still holds it.
struct Used {
    const char* module;
    bool (*holds)();
};

void UseEveryModule(GameObject*& cube) {
    World::Get().LoadSceneFrom("Used", [&](Scene& s) {
        cube = s.CreateObject("Cube");
        cube->AddComponent<BoxCollider>();
    });
    World::Get().Frame(1.0f / 60);
    InputDevice::SetKey(KeyCode::Space, true);
    Tween::Rotate(cube->transform(), {0, 90, 0}, 5.0f);
    SimSchedule::After(30.0, [] {});
    Analytics::LogEvent("used");
    AudioPlayRecord::Add({"clip", "Cube", true, 1});
    Device::SetReachability(NetworkReachability::NotReachable);
    RemoteConfigService::SetValue("used", 1);
    RemoteConfigService::SetServiceFile("/somewhere/remote-config.json");
    Log::Info("used");
    gameStatic = 7;
}

TEST(EngineTest, OneResetBringsEveryModuleBack) {
    World::Reset();
    const NetworkReachability freshReachability = Application::internetReachability();
    GameObject* cube = nullptr;
    UseEveryModule(cube);
    const std::vector<Used> used = {
        {"physics", [] { return physics_detail::PhysicsWorld::Peek() != nullptr; }},
        {"input", [] { return Input::GetKey(KeyCode::Space); }},
        {"tweens", [] { return Tween::ActiveCount() > 0; }},
        {"ad network clock", [] { return SimSchedule::Pending() > 0 || SimSchedule::Now() > 0; }},
        {"analytics", [] { return !Analytics::Events().empty(); }},
        {"sounds", [] { return !AudioPlayRecord::Entries().empty(); }},
        {"remote configuration", [] { return !RemoteConfigService::ExportOverlay()["set"].empty(); }},
        {"log", [] { return !Log::Lines().empty(); }},
        {"game", [] { return gameStatic != 0; }},
    };
    World::Get().Frame(1.0f / 60);  // the clock of the simulated services moves
    for (const Used& u : used) EXPECT_TRUE(u.holds()) << u.module << " was not used";
    EXPECT_NE(Application::internetReachability(), freshReachability);

    World::Reset();
    for (const Used& u : used) EXPECT_FALSE(u.holds()) << u.module << " kept its state";
    EXPECT_EQ(Application::internetReachability(), freshReachability);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(World::Get().activeScene(), nullptr);
    EXPECT_TRUE(World::Get().fresh());
    // Where the simulated remote service answers from is where it is, not what it did.
    EXPECT_EQ(RemoteConfigService::ServiceFile(), "/somewhere/remote-config.json");
    RemoteConfigService::SetServiceFile("");
}

// A component that reads the input edge and the tween at LateUpdate: the modules' frame ends
// come after it, so it sees this frame's press, and the tween has not moved yet in its first frame.
class EdgeReader : public Component {
public:
    std::vector<bool> downAtLate;
    void LateUpdate() override { downAtLate.push_back(Input::GetKeyDown(KeyCode::Space)); }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(EdgeReader)
};
BRAINROTS_DEFINE_COMPONENT(EdgeReader)

TEST(EngineTest, ModulesEndTheFrameAfterLateUpdate) {
    World::Reset();
    EdgeReader* reader = nullptr;
    World::Get().LoadSceneFrom("Edges",
                               [&](Scene& s) { reader = s.CreateObject("Reader")->AddComponent<EdgeReader>(); });
    World::Get().Frame(1.0f / 60);
    InputDevice::SetKey(KeyCode::Space, true);
    World::Get().Frame(1.0f / 60);
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(reader->downAtLate, (std::vector<bool>{false, true, false}));
    const double before = SimSchedule::Now();
    World::Get().Frame(0.5f);
    EXPECT_DOUBLE_EQ(SimSchedule::Now() - before, 0.5);
    World::Reset();
}

class EngineBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        dir_ = std::filesystem::temp_directory_path() / ("brainrots-engine-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        World::Reset();
        std::filesystem::remove_all(dir_);
    }
    HostOptions Options() const {
        HostOptions o;
        o.dataDir = dir_.string();
        o.firstScene = "Splash";  // the game's first scene
        return o;
    }
    std::filesystem::path dir_;
};

TEST_F(EngineBootTest, AFreshEngineBootsAsTheCallerLeftItAUsedOneStartsOver) {
    const NetworkReachability fresh = Application::internetReachability();
    Device::SetReachability(NetworkReachability::NotReachable);
    {
        HeadlessHost host;
        ASSERT_TRUE(host.Boot(Options()));
        EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
        host.Frame();
        host.Kill();
    }
    Device::SetReachability(NetworkReachability::NotReachable);
    HeadlessHost again;
    ASSERT_TRUE(again.Boot(Options()));
    EXPECT_EQ(Application::internetReachability(), fresh);
    EXPECT_EQ(SceneManager::ActiveSceneName(), Options().firstScene);
    again.Kill();
}

}  // namespace
