// Where components live: one class's components side by side, a destroyed component's place
// taken by the next of its size without an old reference finding the newcomer, and classes too
// big or too aligned for the pool's places still made and destroyed soundly.
#include "platform/core/component_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "support/engine_test.h"

namespace {

class Counter : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
    template <class V>
    void reflect(V& v) {
        v.field("ticks", ticks);
    }
    BRAINROTS_COMPONENT(Counter)
};
BRAINROTS_DEFINE_COMPONENT(Counter)

class Big : public Component {
public:
    std::array<std::uint64_t, 600> words{};  // beyond the largest pooled place
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Big)
};
BRAINROTS_DEFINE_COMPONENT(Big)

class alignas(64) Aligned : public Component {
public:
    int value = 7;
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Aligned)
};
BRAINROTS_DEFINE_COMPONENT(Aligned)

using ComponentPoolTest = EngineTest;

TEST_F(ComponentPoolTest, OneClassesComponentsSitSideBySideAcrossObjects) {
    if (!component_pool::Pooled()) GTEST_SKIP() << "this build takes components from the ordinary heap";
    std::vector<Counter*> counters;
    World::Get().LoadSceneFrom("Pool", [&](Scene& s) {
        // Places freed by earlier components of this size are taken first, in the order they were
        // freed: used up here, so that the counters below come from fresh room.
        GameObject* filler = s.CreateObject("filler");
        while (component_pool::UsageOf(sizeof(Counter)).free > 0) filler->AddComponent<Counter>();
        for (int i = 0; i < 64; ++i) counters.push_back(s.CreateObject("c")->AddComponent<Counter>());
    });
    // Objects, transforms and names are made between them, yet the counters come in a run: most
    // neighbours are one place apart (a new block may start now and then).
    const auto stride = reinterpret_cast<std::uintptr_t>(counters[1]) - reinterpret_cast<std::uintptr_t>(counters[0]);
    int adjacent = 0;
    for (std::size_t i = 1; i < counters.size(); ++i)
        if (reinterpret_cast<std::uintptr_t>(counters[i]) - reinterpret_cast<std::uintptr_t>(counters[i - 1]) == stride)
            ++adjacent;
    EXPECT_GE(adjacent, 60);
    EXPECT_GE(stride, sizeof(Counter));
    EXPECT_LT(stride, sizeof(Counter) + alignof(std::max_align_t));
}

TEST_F(ComponentPoolTest, ANewComponentInADestroyedOnesPlaceIsNotFoundThroughTheOldReference) {
    GameObject* go = nullptr;
    World::Get().LoadSceneFrom("Pool", [&](Scene& s) { go = s.CreateObject("a"); });
    Counter* first = go->AddComponent<Counter>();
    Ref<Counter> old(first);
    Destroy(first);
    Frames(1);
    ASSERT_FALSE(old);
    const std::size_t freeBefore = component_pool::CurrentUsage().free;
    Counter* second = go->AddComponent<Counter>();
    if (component_pool::Pooled()) {
        EXPECT_EQ(component_pool::CurrentUsage().free, freeBefore - 1);  // a freed place was taken
    }
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    Frames(1);
    EXPECT_EQ(second->ticks, 1);
    EXPECT_EQ(Ref<Counter>(second).get(), second);
}

TEST_F(ComponentPoolTest, ClassesTooBigOrTooAlignedForThePoolAreMadeAndDestroyed) {
    GameObject* go = nullptr;
    World::Get().LoadSceneFrom("Pool", [&](Scene& s) { go = s.CreateObject("odd"); });
    const component_pool::Usage before = component_pool::CurrentUsage();
    Big* big = go->AddComponent<Big>();
    Aligned* aligned = go->AddComponent<Aligned>();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 64, 0u);
    EXPECT_EQ(aligned->value, 7);
    big->words.back() = 1;
    EXPECT_EQ(component_pool::CurrentUsage().inUse, before.inUse);  // neither odd class is in the pool
    Destroy(big);
    Destroy(aligned);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Big>(), nullptr);
    EXPECT_EQ(go->GetComponent<Aligned>(), nullptr);
    EXPECT_EQ(component_pool::CurrentUsage().inUse, before.inUse);
}

}  // namespace
