// The engine's lookup of the nearest tagged object against its walk over every active object (how
// plants found their targets before): the same answer through moves, tag changes, activation,
// parents, destruction, scene loads and ties.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core_test_components.h"
#include "support/engine_test.h"

namespace {

class TagLookupTest : public EngineTest {
protected:
    static void ExpectSame(const std::string& tag, const Vector3& from, float range, const char* when) {
        GameObject* walked = World::Get().FindNearestTaggedByWalk(tag, from, range);
        GameObject* found = World::Get().FindNearestTagged(tag, from, range);
        EXPECT_EQ(found, walked) << when << ": " << tag << " from " << from.x << "," << from.z << " range " << range
                                 << " walked " << (walked ? walked->name : "none") << " found "
                                 << (found ? found->name : "none");
    }
};

TEST_F(TagLookupTest, TiesGoToTheFirstInSceneOrderWhereverTheyLie) {
    GameObject *a = nullptr, *b = nullptr, *parent = nullptr;
    World::Get().LoadSceneFrom("Tags", [&](Scene& s) {
        // b lies in a cell visited before a's, and both are 20 m away.
        parent = s.CreateObject("Parent");
        a = s.CreateObject("A", parent);
        a->tag = "Enemy";
        a->transform()->set_position({20, 0, 0});
        b = s.CreateObject("B");
        b->tag = "Enemy";
        b->transform()->set_position({-20, 0, 0});
    });
    Frames(1);
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, 20), a);
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, 19.99f), nullptr);
    // A parent before its child; the persistent scene after the active one.
    parent->tag = "Enemy";
    parent->transform()->set_position({0, 0, 20});
    a->transform()->set_position({0, 0, 40});  // keeps its place: the parent moved it
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, 20), parent);
    DontDestroyOnLoad(parent);
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, 20), b);
    // Nothing for a range that is not a number or below zero.
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, std::nanf("")), nullptr);
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, -1), nullptr);
    EXPECT_EQ(World::Get().FindNearestTagged("Enemy", {0, 0, 0}, std::numeric_limits<float>::infinity()), b);
}

// A move reaches a tagged object however deep it hangs, through new parents, untagging and
// the destruction of watched and unwatched parts of the tree.
TEST_F(TagLookupTest, MovesReachTaggedDescendantsThroughNewParentsAndDestroys) {
    GameObject *top = nullptr, *middle = nullptr, *leaf = nullptr, *other = nullptr, *sibling = nullptr;
    World::Get().LoadSceneFrom("Tags", [&](Scene& s) {
        top = s.CreateObject("Top");
        middle = s.CreateObject("Middle", top);
        sibling = s.CreateObject("Sibling", middle);
        sibling->tag = "Enemy";
        leaf = s.CreateObject("Leaf", s.CreateObject("Between", middle));
        leaf->tag = "Enemy";
        other = s.CreateObject("Other");
        other->transform()->set_position({500, 0, 500});
        // Enough others of the tag far away that a lookup reads the cells, not every member.
        for (int i = 0; i < 40; ++i) {
            GameObject* far = s.CreateObject("Far");
            far->tag = "Enemy";
            far->transform()->set_position({-2000.0f - 40.0f * static_cast<float>(i), 0, -2000});
        }
    });
    Frames(1);
    auto check = [&](const char* when) {
        for (const Vector3& from : {Vector3{0, 0, 0}, Vector3{100, 0, 0}, Vector3{500, 0, 500}, Vector3{600, 0, 500}})
            for (float range : {5.0f, 50.0f}) ExpectSame("Enemy", from, range, when);
    };
    top->transform()->set_position({100, 0, 0});
    check("the top moved");
    middle->transform()->SetParent(other->transform());
    top->transform()->set_position({0, 0, 0});
    other->transform()->set_position({600, 0, 500});
    check("moved to a new parent");
    sibling->tag = "Untagged";  // one watcher fewer below the middle: the leaf still follows
    other->transform()->Translate({0, 0, 30});
    check("a sibling untagged");
    sibling->tag = "Enemy";
    Destroy(leaf->transform()->parent()->gameObject());
    Frames(1);
    other->transform()->set_position({100, 0, 0});
    check("the leaf's branch destroyed");
    middle->transform()->SetParent(top->transform());
    top->transform()->Rotate({0, 90, 0});
    top->transform()->set_position({500, 0, 500});
    check("back under the top, turned");
    Destroy(sibling);
    Frames(1);
    GameObject* late = World::Get().activeScene()->CreateObject("Late", middle);
    late->tag = "Enemy";
    top->transform()->set_position({0, 0, 0});
    check("a tagged child made after the destroy");
}

TEST_F(TagLookupTest, AgreesWithTheWalkThroughRandomChanges) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> where(-120, 120), unit(0, 1);
    const std::vector<std::string> tags{"Brainrot", "Enemy", "Untagged"};
    std::vector<Ref<GameObject>> objects;
    World::Get().LoadSceneFrom("Tags", [&](Scene& s) {
        for (int i = 0; i < 300; ++i) {
            GameObject* parent = i > 20 && unit(rng) < 0.3f
                                     ? objects[static_cast<std::size_t>(rng() % objects.size())].get()
                                     : nullptr;
            GameObject* go = s.CreateObject("o" + std::to_string(i), parent);
            go->transform()->set_position({where(rng), where(rng) * 0.05f, where(rng)});
            go->tag = tags[rng() % tags.size()];
            objects.emplace_back(go);
        }
    });
    Frames(1);
    GameObject* templ = World::Get().Template("TaggedTemplate", [](GameObject& root) {
        root.tag = "Brainrot";
        root.transform()->set_position({1, 0, 1});
    });
    for (int round = 0; round < 60; ++round) {
        for (int k = 0; k < 15; ++k) {
            GameObject* go = objects[static_cast<std::size_t>(rng() % objects.size())].get();
            if (!go) continue;
            switch (rng() % 9) {
                case 0: go->transform()->set_position({where(rng), 0, where(rng)}); break;
                case 1: go->transform()->Translate({unit(rng) * 20 - 10, 0, unit(rng) * 20 - 10}); break;
                case 2: go->tag = tags[rng() % tags.size()]; break;
                case 3: go->SetActive(!go->activeSelf()); break;
                case 4: {
                    GameObject* other = objects[static_cast<std::size_t>(rng() % objects.size())].get();
                    if (other) go->transform()->SetParent(unit(rng) < 0.3f ? nullptr : other->transform());
                    break;
                }
                case 5: go->transform()->Rotate({0, 90, 0}); break;
                case 6:
                    if (unit(rng) < 0.3f) Destroy(go);
                    break;
                case 7: {
                    Vector3 at{where(rng), 0, where(rng)};
                    objects.emplace_back(Instantiate(templ, at, Quaternion{1, 0, 0, 0}));
                    break;
                }
                case 8: go->transform()->set_localScale(Vector3{0.5f + unit(rng) * 2}); break;
            }
        }
        for (int q = 0; q < 20; ++q) {
            const Vector3 from{where(rng), 0, where(rng)};
            const float range = q % 5 == 0 ? 200.0f : 5 + unit(rng) * 30;
            for (const std::string& tag : tags) ExpectSame(tag, from, range, "before the frame");
        }
        Frames(1);
        ExpectSame("Brainrot", {0, 0, 0}, 60, "after the frame");
    }
    // A new scene: the old objects are gone from the lookup.
    World::Get().LoadSceneFrom("Empty", [](Scene&) {});
    EXPECT_EQ(World::Get().FindNearestTagged("Brainrot", {0, 0, 0}, 1000), nullptr);
}

}  // namespace
