// The per-frame hooks: each class's overridden hooks are found when it is compiled, and every
// hook runs its components in the order they were enabled, whatever else each class overrides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core_test_components.h"
#include "platform/physics/collider.h"
#include "support/engine_test.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class OnlyUpdate : public Component {
public:
    std::string label;
    void Update() override { Calls().push_back(label + ".Update"); }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(OnlyUpdate)
};

class OnlyLate : public Component {
public:
    std::string label;
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(OnlyLate)
};

class EveryHook : public Component {
public:
    std::string label;
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(EveryHook)
};

// Overrides nothing itself: it has what its base overrides.
class LateHeir : public OnlyLate {
public:
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(LateHeir)
};

static_assert(FrameHooksOf<Transform>() == 0);
static_assert(FrameHooksOf<BoxCollider>() == 0);
static_assert(FrameHooksOf<OnlyUpdate>() == 1u << kUpdateHook);
static_assert(FrameHooksOf<OnlyLate>() == 1u << kLateUpdateHook);
static_assert(FrameHooksOf<LateHeir>() == 1u << kLateUpdateHook);
static_assert(FrameHooksOf<EveryHook>() == kEveryFrameHook);
static_assert(FrameHooksOf<Recorder>() == ((1u << kFixedUpdateHook) | (1u << kUpdateHook)));

std::vector<std::string> Of(const std::string& hook) {
    std::vector<std::string> out;
    for (const std::string& c : Calls())
        if (c.ends_with("." + hook)) out.push_back(c.substr(0, c.size() - hook.size() - 1));
    return out;
}

class FrameHooksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
    }
    template <class T>
    static T* Add(Scene& s, const std::string& label) {
        T* c = s.CreateObject(label)->AddComponent<T>();
        c->label = label;
        return c;
    }
};

TEST_F(FrameHooksTest, EachHookRunsInTheOrderOfEnabling) {
    EveryHook* e1 = nullptr;
    OnlyUpdate* u1 = nullptr;
    World::Get().LoadSceneFrom("Hooks", [&](Scene& s) {
        e1 = Add<EveryHook>(s, "e1");
        u1 = Add<OnlyUpdate>(s, "u1");
        Add<OnlyLate>(s, "l1");
        Add<LateHeir>(s, "h1");
        Add<EveryHook>(s, "e2");
    });
    Frames(1, 0.02f);
    EXPECT_EQ(Of("FixedUpdate"), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"e1", "u1", "e2"}));
    EXPECT_EQ(Of("LateUpdate"), (std::vector<std::string>{"e1", "l1", "h1", "e2"}));

    // Disabled and enabled again: last in every list it is in, the others keep their order.
    e1->set_enabled(false);
    u1->gameObject()->SetActive(false);
    Frames(1, 0.02f);
    e1->set_enabled(true);
    u1->gameObject()->SetActive(true);
    Calls().clear();
    Frames(1, 0.02f);
    EXPECT_EQ(Of("FixedUpdate"), (std::vector<std::string>{"e2", "e1"}));
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"e2", "e1", "u1"}));
    EXPECT_EQ(Of("LateUpdate"), (std::vector<std::string>{"l1", "h1", "e2", "e1"}));

    // Switched off and on between two frames (its old place left as a hole): last again; and a
    // destroyed one, still called in the frame of its Destroy.
    Calls().clear();
    e1->set_enabled(false);
    e1->set_enabled(true);
    Destroy(u1);  // at the end of this frame
    Frames(1, 0.02f);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"e2", "u1", "e1"}));
    Calls().clear();
    Frames(1, 0.02f);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"e2", "e1"}));
    EXPECT_EQ(Of("LateUpdate"), (std::vector<std::string>{"l1", "h1", "e2", "e1"}));
}

TEST_F(FrameHooksTest, AComponentEnabledDuringAFrameWaitsForItsStart) {
    World::Get().LoadSceneFrom("Hooks", [&](Scene& s) { Add<EveryHook>(s, "first"); });
    Frames(1);
    Calls().clear();
    // Added from game code between frames: no hook before its Start at the next frame.
    GameObject* go = World::Get().activeScene()->CreateObject("late");
    go->AddComponent<OnlyUpdate>()->label = "late";
    Frames(1);
    EXPECT_EQ(Of("Update"), (std::vector<std::string>{"first", "late"}));
}

}  // namespace

BRAINROTS_REGISTER_COMPONENT(OnlyUpdate)
BRAINROTS_REGISTER_COMPONENT(OnlyLate)
BRAINROTS_REGISTER_COMPONENT(EveryHook)
BRAINROTS_REGISTER_COMPONENT(LateHeir)
