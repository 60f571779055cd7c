// Lifecycle order, activation, destruction and the weak handles.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "support/engine_test.h"

namespace {

// Uses a reference that is none every frame.
class Thrower : public Component {
public:
    Ref<Recorder> target;
    // Nothing assigns target, so the arrow throws before Ping can run.
    void Update() override { target->Ping(); }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Thrower)
};
BRAINROTS_DEFINE_COMPONENT(Thrower)

// Asks for the scene "Next" in the Update of the second frame.
class Loader : public Component {
public:
    void Update() override {
        // The exact comparison asks for the load once; the frames around it are what the load test
        // counts.
        if (Time::frameCount == 2) SceneManager::LoadScene("Next");
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Loader)
};
BRAINROTS_DEFINE_COMPONENT(Loader)

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is shared by all tests, and most of them compare it whole, so entries from an
        // earlier test must go first.
        HookLog().clear();
    }
};

TEST_F(LifecycleTest, SceneLoadRunsAwakeEnableThenStartBeforeFirstUpdate) {
    Recorder* a = nullptr;
    Recorder* b = nullptr;
    // The builder runs inside this call, and the hooks follow once it returns. That is why a label
    // can still be set after AddComponent and yet appear in the Awake entry.
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        a = s.CreateObject("a")->AddComponent<Recorder>();
        a->label = "a";
        b = s.CreateObject("b")->AddComponent<Recorder>();
        b->label = "b";
        // Nothing runs while the scene is being built.
        EXPECT_TRUE(HookLog().empty());
    });
    // Awake and OnEnable come as a pair for each component in turn; there is no pass of all Awakes
    // before the first OnEnable.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(a->updates, 0);
    Frames(1);
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
    EXPECT_EQ(a->updates, 1);
    Frames(2);
    // Three frames have run by now, and Start must not repeat with them.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "a.Start"), 1);
}

TEST_F(LifecycleTest, HostStartOrderAndDeclaredEarlyStarters) {
    struct Case {
        StartOrder order;
        std::vector<std::string> starts;
    };
    // The early component is created last and still starts first under both orders; the setting
    // only turns x and y around.
    for (const Case& tc : {Case{StartOrder::Forward, {"early.Start", "x.Start", "y.Start"}},
                           Case{StartOrder::Reverse, {"early.Start", "y.Start", "x.Start"}}}) {
        WorldSettings ws;
        ws.startOrder = tc.order;
        // The start order is given to a world when it is made, so each case needs a new world, and
        // World::Get must be called again afterwards.
        World::Reset(ws);
        HookLog().clear();
        World::Get().LoadSceneFrom("Test", [&](Scene& s) {
            s.CreateObject("x")->AddComponent<Recorder>()->label = "x";
            s.CreateObject("y")->AddComponent<Recorder>()->label = "y";
            auto* early = s.CreateObject("early")->AddComponent<Recorder>();
            early->label = "early";
            early->startBeforeOthers = true;
        });
        // Drops the Awake and OnEnable entries of the load, leaving only the Starts of the next
        // frame to compare.
        HookLog().clear();
        Frames(1);
        EXPECT_EQ(HookLog(), tc.starts);
    }
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivationAndToggles) {
    GameObject* go = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        go = s.CreateObject("child-holder");
        // Only the holder is switched off. Its child stays active in itself but not in the
        // hierarchy, and that is what holds back the child's hooks.
        go->SetActive(false);
        auto* child = s.CreateObject("c", go);
        child->AddComponent<Recorder>()->label = "c";
    });
    Frames(1);
    // Not even Awake has run, although the scene is loaded and a frame has passed.
    EXPECT_TRUE(HookLog().empty());
    EXPECT_FALSE(go->transform()->GetChild(0)->gameObject()->activeInHierarchy());
    // Activation runs Awake and OnEnable within the call, with no frame needed.
    go->SetActive(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Toggled before the first Start: OnDisable and OnEnable run again, Awake does not, and the
    // one Start still waits for the frame.
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    Recorder* r = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        r = s.CreateObject("a")->AddComponent<Recorder>();
        // A disabled component differs from one on an inactive object: its Awake still runs at
        // load, and only OnEnable, Start and Update are held back. The unset label shows up in the
        // log as "r".
        r->set_enabled(false);
    });
    Frames(2);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r->updates, 0);
    // OnEnable comes now, then Start and the first Update in the following frame, however long the
    // component was disabled.
    r->set_enabled(true);
    Frames(1);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEveryHandleReadsNone) {
    Ref<GameObject> objectRef;
    Ref<Recorder> componentRef;
    Ref<Recorder> holder;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        GameObject* target = s.CreateObject("target");
        componentRef = target->AddComponent<Recorder>();
        objectRef = target;
        auto* h = s.CreateObject("holder")->AddComponent<Recorder>();
        h->label = "h";
        // The holder points at the doomed object in three ways: an object handle, a component
        // handle and a handle inside a vector. All of them must read none later, without the
        // holder doing anything.
        h->other = target;
        h->peer = componentRef.get();
        h->list = {Ref<GameObject>(target)};
        holder = h;
    });
    Frames(1);
    // This only asks for the destruction; the handles keep their target until the next frame has
    // ended.
    Destroy(objectRef.get());
    // Still there until the frame ends.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(holder->other);
    Frames(1);
    EXPECT_FALSE(objectRef);
    // The component was never destroyed by name; it goes with its object.
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(holder->other, nullptr);
    EXPECT_EQ(holder->peer, nullptr);
    EXPECT_EQ(holder->list[0], nullptr);
    // The iterators stand for places in the log, so this compares order. Only the target kept the
    // label "r", since the holder is labelled "h".
    EXPECT_TRUE(std::find(HookLog().begin(), HookLog().end(), "r.OnDisable") <
                std::find(HookLog().begin(), HookLog().end(), "r.OnDestroy"));
    // Using a none handle is an error the engine reports, not a crash.
    EXPECT_THROW(holder->peer->Ping(), MissingReferenceError);
}

// Destroyed in a frame: still found and readable by every lookup until that frame ends, once.
TEST_F(LifecycleTest, DestroyedThingsAreFoundUntilTheFrameEnds) {
    // The two ways to go: this component is destroyed by itself on an object that stays, the next
    // one through its object.
    Ref<Recorder> byComponent;
    Ref<Recorder> byObject;
    GameObject* holder = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        holder = s.CreateObject("holder");
        byComponent = holder->AddComponent<Recorder>();
        byComponent->label = "c";
        GameObject* doomed = s.CreateObject("doomed");
        byObject = doomed->AddComponent<Recorder>();
        byObject->label = "o";
    });
    Frames(1);
    Destroy(byComponent.get());
    Destroy(byObject->gameObject());
    Destroy(byComponent.get());  // twice: still one destruction
    // The lookups go on returning a component that is waiting for its end, so code later in the
    // same frame sees the same scene as code before it.
    EXPECT_EQ(holder->GetComponent<Recorder>(), byComponent.get());
    EXPECT_EQ(byObject->gameObject()->GetComponent<Recorder>(), byObject.get());
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
    // The holder was created before the doomed object, so its component is the first one found.
    EXPECT_EQ(FindObjectOfType<Recorder>(), byComponent.get());
    // Waiting for destruction does not count as disabled.
    EXPECT_TRUE(byComponent->isActiveAndEnabled());
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "c.OnDestroy"), 0);
    Frames(1);
    EXPECT_FALSE(byComponent);
    EXPECT_FALSE(byObject);
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    // One entry, although Destroy was called twice on this component: the second request adds
    // nothing.
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "c.OnDestroy"), 1);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "o.OnDestroy"), 1);
}

// A load asked for during a frame happens at the start of the next one: between the two frames
// the old scene is still the active one, and once the new one shows, its Starts and its first
// Update have run.
TEST_F(LifecycleTest, SceneLoadTakesEffectAtTheNextFrameStartAndStartsInIt) {
    Ref<Recorder> first;
    Ref<Recorder> next;
    // Registering only stores the builder. It runs when the load happens, in the third frame, so
    // next stays none through the first two.
    SceneRegistry::Register("Next", [&](Scene& s) {
        next = s.CreateObject("n")->AddComponent<Recorder>();
        next->label = "n";
    });
    World::Get().LoadSceneFrom("Old", [&](Scene& s) {
        GameObject* go = s.CreateObject("old");
        go->AddComponent<Loader>();
        first = go->AddComponent<Recorder>();
        first->label = "old";
    });
    Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Old");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->updates, 2);  // the old scene ran the whole frame of the request
    EXPECT_FALSE(next);
    // From here the log holds the third frame alone.
    HookLog().clear();
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
    EXPECT_FALSE(first);
    ASSERT_TRUE(next);
    // The old scene is taken down completely before the new one wakes, and all of it fits in one
    // frame: removal, Awake, OnEnable, Start and the first Update.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "n.Awake", "n.OnEnable", "n.Start"}));
    EXPECT_EQ(next->updates, 1);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Ref<Recorder> r;
    GameObject* go = nullptr;
    // The plain pointer to the object stays valid because only its component is destroyed; the
    // component is held by a Ref, which can be asked after the end.
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        go = s.CreateObject("a");
        r = go->AddComponent<Recorder>();
    });
    Frames(1);
    Destroy(r.get());
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

// Gone before its first Start: a scene unloaded before any frame ran, and a component added and
// destroyed within one frame. Neither may be started, nor touched once freed.
TEST_F(LifecycleTest, NothingGoneBeforeItsStartIsStartedLater) {
    World::Get().LoadSceneFrom("First", [](Scene& s) { s.CreateObject("a")->AddComponent<Recorder>()->label = "a"; });
    // No frame runs between the two loads, so the component of the first scene has been woken but
    // is still waiting for its Start when its scene goes.
    World::Get().LoadSceneFrom("Second", [](Scene& s) { s.CreateObject("b")->AddComponent<Recorder>()->label = "b"; });
    GameObject* go = World::Get().activeScene()->CreateObject("c");
    Recorder* late = go->AddComponent<Recorder>();
    late->label = "late";
    // Destroyed before any frame could start it. The destruction itself waits for the end of the
    // frame, so the starting step must pass over what is already marked.
    Destroy(late);
    // The second frame gives a leftover entry in the list of waiting Starts another chance to show
    // itself.
    Frames(2);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "a.Start"), 0);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "late.Start"), 0);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "b.Start"), 1);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    Ref<GameObject> go;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) { go = s.CreateObject("a"); });
    // The delay runs out after the 29th counted frame and by the 31st. The 60 frames between them
    // run at time scale 0 and must add nothing, or the object would be gone long before.
    Destroy(go.get(), 0.5f);
    Frames(29);
    EXPECT_TRUE(go);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_TRUE(go);
    Time::timeScale = 1;
    Frames(2);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, InstantiateCopiesTreeAndRemapsInnerReferences) {
    GameObject* outside = nullptr;
    GameObject* tmpl = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        outside = s.CreateObject("outside");
        // A template is built like a part of a scene but lives apart from it: its hooks do not run
        // and searches do not see it.
        tmpl = World::Get().Template("Thing", [&](GameObject& root) {
            GameObject* child = s.CreateObject("child", &root);
            auto* rootRec = root.AddComponent<Recorder>();
            rootRec->label = "copy";
            rootRec->other = child;
            // One reference leads out of the template and one back to its own root, so the copy
            // must keep the first and redirect the second.
            rootRec->list = {Ref<GameObject>(outside), Ref<GameObject>(&root)};
            auto* childRec = child->AddComponent<Recorder>();
            childRec->label = "copychild";
            childRec->peer = rootRec;
        });
    });
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 0u);  // templates are never found
    HookLog().clear();
    GameObject* copy = Instantiate(tmpl);
    // Awake and OnEnable ran inside the call; Start waits for the next frame.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"copy.Awake", "copy.OnEnable", "copychild.Awake", "copychild.OnEnable"}));
    // The copy takes the name of the original with "(Clone)" added.
    EXPECT_EQ(copy->name, "Thing(Clone)");
    auto* rec = copy->GetComponent<Recorder>();
    GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
    // References within the tree now point at the matching parts of the copy; left as they were,
    // the copy would act on the template.
    EXPECT_EQ(rec->other.get(), copiedChild);
    // The object outside was not copied, so both the template and the copy refer to the same one.
    EXPECT_EQ(rec->list[0].get(), outside);
    EXPECT_EQ(rec->list[1].get(), copy);
    EXPECT_EQ(copiedChild->GetComponent<Recorder>()->peer.get(), rec);
    // The template itself is untouched.
    EXPECT_EQ(tmpl->GetComponent<Recorder>()->other.get(), tmpl->transform()->GetChild(0)->gameObject());
    Frames(1);
    // The root starts before its child, so the child's entry is the last.
    EXPECT_EQ(HookLog().back(), "copychild.Start");
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);
}

TEST_F(LifecycleTest, InstantiateUnderTheOriginalsOwnTreeCopiesTheTreeAsItWasOnce) {
    GameObject* original = nullptr;
    GameObject* leaf = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        // The tree is root with children a and b, and leaf under a. Only leaf has a Recorder, so
        // counting Recorders counts copies of the tree.
        original = s.CreateObject("root");
        GameObject* a = s.CreateObject("a", original);
        s.CreateObject("b", original);
        leaf = s.CreateObject("leaf", a);
        leaf->AddComponent<Recorder>()->label = "leaf";
    });
    Frames(1);
    // Under the original itself, then under one of its own leaves.
    for (Transform* where : {original->transform(), leaf->transform()}) {
        // On the first pass this is 1. On the second it is 2, because the first copy now hangs
        // under the original and is copied along with it.
        const int before = static_cast<int>(FindObjectsOfType<Recorder>().size());
        GameObject* copy = Instantiate(original, where);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform()->parent(), where);
        // First pass: a and b. Second pass: a, b and the earlier copy. The new copy never contains
        // itself, though it is attached inside the tree being copied; following children as they
        // are added might never end.
        ASSERT_EQ(copy->transform()->childCount(), where == leaf->transform() ? 3 : 2);
        EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "a");
        EXPECT_EQ(copy->transform()->GetChild(1)->gameObject()->name, "b");
        // Exactly one more of each object the original's tree held when the copy began.
        EXPECT_EQ(static_cast<int>(FindObjectsOfType<Recorder>().size()), 2 * before);
    }
    EXPECT_EQ(original->transform()->childCount(), 3);  // a, b and the first copy
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsAndStaticsIntoOldSceneReadNone) {
    // Static, so it outlives the scene it points into, like a singleton kept by game code.
    static Ref<Recorder> instance;
    Ref<Recorder> survivor;
    SceneRegistry::Register("First", [&](Scene& s) {
        instance = s.CreateObject("local")->AddComponent<Recorder>();
        auto* keep = s.CreateObject("keep")->AddComponent<Recorder>();
        keep->label = "keep";
        // Marks the object to outlive the scene it was made in; the other object gets no such mark
        // and goes with the scene.
        DontDestroyOnLoad(keep->gameObject());
        survivor = keep;
    });
    SceneRegistry::Register("Second", [&](Scene& s) { s.CreateObject("new"); });
    // Loads at once, unlike SceneManager::LoadScene below, so First is already active before any
    // frame runs.
    ASSERT_TRUE(World::Get().LoadSceneNow("First"));
    Frames(1);
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First");  // the load waits for the next frame
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(instance);
    ASSERT_TRUE(survivor);
    // One Update in each scene: the component carries its state across the load and is not made
    // anew.
    EXPECT_EQ(survivor->updates, 2);
    EXPECT_EQ(FindObjectOfType<Recorder>(), survivor.get());

    // An unknown name is reported in the log when asked for, and the current scene stays active
    // through the next frame.
    SceneManager::LoadScene("NoSuchScene");
    EXPECT_TRUE(Logged("NoSuchScene"));
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(LifecycleTest, FindByTypeFollowsSceneOrderAndSkipsInactive) {
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        GameObject* a = s.CreateObject("a");
        a->AddComponent<Recorder>()->label = "a";
        s.CreateObject("a1", a)->AddComponent<Recorder>()->label = "a1";
        GameObject* off = s.CreateObject("off");
        off->AddComponent<Recorder>()->label = "off";
        // Switched off after the component was added, so the search must look at the object's
        // state and not just at the component.
        off->SetActive(false);
        s.CreateObject("b")->AddComponent<Recorder>()->label = "b";
    });
    std::vector<std::string> labels;
    // The order is that of the tree: a, then its child a1, then b, with the inactive object
    // between them passed over.
    for (Recorder* r : FindObjectsOfType<Recorder>()) labels.push_back(r->label);
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "a1", "b"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Recorder* holder = nullptr;
    Recorder* next = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        holder = s.CreateObject("a")->AddComponent<Recorder>();
        // Placed between two Recorders, so an exception that ended the whole frame would cost the
        // last one its Update.
        s.CreateObject("t")->AddComponent<Thrower>();
        next = s.CreateObject("b")->AddComponent<Recorder>();
    });
    Frames(2);
    EXPECT_TRUE(Logged("Update failed"));
    // Both frames reached it: the failure skips only the hook that threw, and it does so each
    // time.
    EXPECT_EQ(next->updates, 2);
    (void)holder;
}

TEST_F(LifecycleTest, ParentingAndWorldTransforms) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        parent = s.CreateObject("p");
        child = s.CreateObject("c", parent);
    });
    parent->transform()->set_position({10, 0, 0});
    // A quarter turn about y carries +z to +x, so the child's local (0, 0, 1) becomes (1, 0, 0),
    // and with the parent at 10 its world x is 11.
    parent->transform()->set_eulerAngles({0, 90, 0});
    child->transform()->set_localPosition({0, 0, 1});
    const Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
    EXPECT_NEAR(child->transform()->forward().x, 1, 1e-5);
    // Leaving the parent keeps the world pose: the local position is rewritten to x = 11 and the
    // local yaw to 90 degrees.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-5);
    EXPECT_NEAR(child->transform()->eulerAngles().y, 90, 1e-3);
    // From (11, 0, 0) the direction is (0, 0, -5), so forward becomes -z.
    child->transform()->LookAt(Vector3(11, 0, -5));
    EXPECT_NEAR(child->transform()->forward().z, -1, 1e-5);
    // Looking at itself or a NaN point leaves the rotation alone.
    const Quaternion before = child->transform()->rotation();
    // The direction has length zero here and cannot be normalized; turning anyway would put NaN
    // into the rotation.
    child->transform()->LookAt(child->transform()->position());
    // A position with a NaN in it is not taken over: x still reads 11 below.
    child->transform()->set_position(Vector3(std::nanf(""), 0, 0));
    EXPECT_EQ(child->transform()->rotation(), before);
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-5);
}

// The world pose read through the transforms equals, to the bit, the chain of local poses worked
// out from the object up, whatever moved, turned, scaled, changed parent, was copied or destroyed
// between two reads (and whatever was read in between).
TEST_F(LifecycleTest, WorldPoseFollowsEveryChangeUpTheTree) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<Ref<GameObject>> objects;
    World::Get().LoadSceneFrom("Poses", [&](Scene& s) {
        for (int i = 0; i < 60; ++i) {
            // A parent is picked only among the objects made before, so the first build cannot
            // form a cycle. The first object has none to choose from and stays at the top.
            GameObject* parent = i > 0 ? objects[rng() % objects.size()].get() : nullptr;
            objects.emplace_back(s.CreateObject("o" + std::to_string(i), parent));
        }
    });
    Frames(1);
    // Scale, then turn, then place, one level at a time. Float arithmetic is not associative, so
    // the engine must work in this same order for the results to match exactly.
    auto worldPoint = [](const Transform* t) {
        Vector3 p = t->localPosition();
        for (const Transform* a = t->parent(); a; a = a->parent())
            p = a->localRotation() * (a->localScale() * p) + a->localPosition();
        return p;
    };
    std::function<Quaternion(const Transform*)> worldTurn = [&](const Transform* t) {
        return t->parent() ? worldTurn(t->parent()) * t->localRotation() : t->localRotation();
    };
    // Scales are multiplied axis by axis without regard to the turns between them, so this is not
    // the full world matrix.
    std::function<Vector3(const Transform*)> worldScale = [&](const Transform* t) {
        return t->parent() ? worldScale(t->parent()) * t->localScale() : t->localScale();
    };
    // The inverse path starts at the top of the tree: the recursion first brings the point into
    // the parent's space, and then this level undoes place, turn and scale in reverse order.
    std::function<Vector3(const Transform*, Vector3)> worldToLocal = [&](const Transform* t, Vector3 p) {
        if (t->parent()) p = worldToLocal(t->parent(), p);
        p = glm::inverse(t->localRotation()) * (p - t->localPosition());
        // A flattened axis cannot be undone, so it gives 0 instead of infinity. The scales set
        // below lie between 0.5 and 2.5.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        return Vector3{div(p.x, t->localScale().x), div(p.y, t->localScale().y), div(p.z, t->localScale().z)};
    };
    // Destroyed objects stay in the list as handles that read none, so this can return null and
    // each caller checks for it.
    auto pick = [&]() -> Transform* {
        GameObject* go = objects[rng() % objects.size()].get();
        return go ? go->transform() : nullptr;
    };
    for (int round = 0; round < 400; ++round) {
        Transform* t = pick();
        if (!t) continue;
        Transform* leaf = t;
        while (leaf->childCount() > 0) leaf = leaf->GetChild(0);
        // Taken before the change, at the end of the chain of first children, which is the chosen
        // transform itself when it has none. It shows whether a change reaches all the way down.
        const std::uint64_t before = leaf->version();
        const unsigned change = rng() % 8;
        switch (change) {
            case 0: t->set_localPosition({unit(rng) * 10, unit(rng), unit(rng) * 10}); break;
            case 1: {
                // Placed in the world: the local position is the world point undone up the tree.
                const Vector3 w{unit(rng) * 10, unit(rng), unit(rng) * 10};
                // Worked out before the move, from the parents alone; set_position must then store
                // these very bits as the local position.
                const Vector3 local = t->parent() ? worldToLocal(t->parent(), w) : w;
                t->set_position(w);
                ASSERT_TRUE(SameBits(t->localPosition(), local)) << "round " << round;
                break;
            }
            case 2: t->Rotate({unit(rng) * 90, unit(rng) * 180, 0}); break;
            case 3: t->set_localScale(Vector3{1.5f + unit(rng)}); break;
            case 4:
                // The pick can be the transform itself or something beneath it. Parents must still
                // never form a circle, or the walks upward in the checks would not end.
                if (Transform* p = pick()) t->SetParent(rng() % 4 == 0 ? nullptr : p, rng() % 2 == 0);
                break;
            case 5: {
                Transform* under = pick();
                for (Transform* a = under; a; a = a->parent())
                    if (a == t) under = nullptr;  // never into the tree being copied
                // Only the root of the copy joins the list, so the objects under it are never
                // picked or read by name. With no parent left, the copy becomes a root.
                objects.emplace_back(Instantiate(t->gameObject(), under));
                break;
            }
            case 6:
                if (rng() % 3 == 0) {
                    Destroy(t->gameObject());
                    // The destruction needs the end of a frame to take effect. After it the
                    // transform and the leaf may be gone, so the round stops here without touching
                    // them.
                    Frames(1);
                    continue;
                }
                break;
            // Changes the order among siblings, which must not alter any pose.
            case 7: t->SetAsFirstSibling(); break;
        }
        // A move of a transform is a move of everything below it.
        if (change <= 3) {
            // Strictly greater, so a reader that kept the old number can tell that its stored pose
            // is out of date even when only an ancestor changed.
            EXPECT_GT(leaf->version(), before) << "round " << round;
        }
        for (auto& r : objects) {
            GameObject* go = r.get();
            // Leaving about a third unread mixes fresh results with older ones in the same tree,
            // so a missed update has a chance to show in a later round.
            if (!go || rng() % 3 == 0) continue;  // some read, some not, before the next change
            const Transform* at = go->transform();
            const Vector3 p = worldPoint(at);
            ASSERT_TRUE(at->position() == p) << "round " << round << " " << go->name;
            ASSERT_TRUE(at->rotation() == worldTurn(at)) << "round " << round << " " << go->name;
            ASSERT_TRUE(at->lossyScale() == worldScale(at)) << "round " << round << " " << go->name;
        }
    }
}

// A point placed through transforms that neither turn nor scale comes out as turning, scaling
// and placing it at each step gives it, to the bit: the minus zeros of the point and of the
// places included.
TEST_F(LifecycleTest, PointsThroughUnturnedTransformsKeepEveryBit) {
    GameObject* top = nullptr;
    GameObject* below = nullptr;
    World::Get().LoadSceneFrom("Points", [&](Scene& s) {
        top = s.CreateObject("top");
        below = s.CreateObject("below", top);
    });
    // The full formula at each level, with no step left out even where the turn is identity and
    // the scale is one.
    auto stepByStep = [](const Transform* t, Vector3 p) {
        for (; t; t = t->parent()) p = t->localRotation() * (t->localScale() * p) + t->localPosition();
        return p;
    };
    // The signed zeros are the hard cases: -0.0f + 0.0f is 0.0f, so a shortcut that returns the
    // point unchanged when a place is zero would give the wrong sign.
    const float values[] = {0.0f, -0.0f, 1.5f, -2.25f};
    for (int turned = 0; turned < 2; ++turned) {
        // The second pass flips y on the upper transform, so it is no longer unscaled and the same
        // points must also come out right through a scaled parent.
        if (turned) top->transform()->set_localScale({1, -1, 1});  // the long way up, once
        for (float x : values)
            for (float y : values)
                for (float z : values) {
                    below->transform()->set_localPosition({x, y, z});
                    // The upper place reuses the same values in another order, which brings zeros
                    // of both signs together in the sums at both levels.
                    top->transform()->set_localPosition({z, -0.0f, y});
                    for (float u : values)
                        for (float v : values) {
                            const Vector3 local{u, v, -0.0f};
                            // The bits are compared, because == would treat 0.0f and -0.0f as
                            // equal.
                            ASSERT_TRUE(SameBits(below->transform()->TransformPoint(local),
                                                 stepByStep(below->transform(), local)))
                                << x << " " << y << " " << z << " / " << u << " " << v;
                            // The position is the object's own place carried through its parent,
                            // so the chain starts at top and not at below.
                            ASSERT_TRUE(SameBits(below->transform()->position(),
                                                 stepByStep(top->transform(), below->transform()->localPosition())));
                        }
                }
    }
}

}  // namespace
