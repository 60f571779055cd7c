// Animation state: animator parameters, triggers and layers; clips and their events; tweens;
// the UI animation and the look-at constraint.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "support/engine_test.h"

namespace {

// Steps of a quarter second add up exactly.
constexpr float kStep = 0.25f;

// Receives animation events by name.
class EventSink : public Component {
public:
    std::vector<std::string> heard;
    // The time stamp tells apart hits from different swings when a check fails; the test itself
    // compares only the first three letters.
    void Hit() { heard.push_back("Hit@" + std::to_string(Time::time)); }
    void Done() { heard.push_back("Done"); }
    template <class V>
    void reflect(V& v) {
        // Clip events carry a method name as text, so a method can be reached by an event only if
        // it is listed here under that same name.
        v.method("Hit", &EventSink::Hit);
        v.method("Done", &EventSink::Done);
    }
    BRAINROTS_COMPONENT(EventSink)
};

// Starts a tween from its first Update.
class TweenStarter : public Component {
public:
    bool started = false;
    void Update() override {
        // Creates the tween from inside a frame, which is what the start-delay test needs; the
        // flag keeps later updates from starting more.
        if (!started) Tween::Rotate(transform(), {0, 90, 0}, 1.0f, Ease::Linear);
        started = true;
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(TweenStarter)
};

// Fixture with a two-object scene. The scene owns both objects, so a test that destroys one must
// not use its pointer again.
class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::Get().LoadSceneFrom("Test", [&](Scene& s) {
            object = s.CreateObject("hero");
            other = s.CreateObject("camera");
        });
    }
    // Advances the world by quarter seconds, so 4 steps are one second and times in the tests are
    // exact binary fractions.
    static void Run(int steps) { Frames(steps, kStep); }
    static float Yaw(Transform* t) { return t->eulerAngles().y; }
    GameObject* object = nullptr;
    GameObject* other = nullptr;
};

TEST_F(AnimTest, AnimatorKeepsDeclaredParametersAndWarnsOnceAboutOthers) {
    Animator* a = object->AddComponent<Animator>();
    a->AddBool("IsPicked");
    a->AddInteger("MoveState", 2);
    a->AddFloat("Speed");
    a->AddTrigger("AttackTrigger");
    a->SetBool("IsPicked", true);
    a->SetInteger("MoveState", 3);
    a->SetFloat("Speed", 1.5f);
    // A value that is not a number is refused with a warning, and the 1.5 stays.
    a->SetFloat("Speed", std::nanf(""));
    EXPECT_TRUE(a->GetBool("IsPicked"));
    EXPECT_EQ(a->GetInteger("MoveState"), 3);
    EXPECT_EQ(a->GetFloat("Speed"), 1.5f);

    a->SetBool("IsPiked", true);
    // The same mistake twice gives a single warning, so a call made every frame does not flood the
    // log.
    a->SetBool("IsPiked", true);
    // A parameter keeps its declared type: the write is refused and the bool stays true.
    a->SetInteger("IsPicked", 1);  // the wrong type
    EXPECT_EQ(LogCount("\"IsPiked\" does not exist"), 1);
    EXPECT_EQ(LogCount("\"IsPicked\" is a bool, not a int"), 1);
    EXPECT_EQ(LogCount("not a number"), 1);
    EXPECT_TRUE(a->GetBool("IsPicked"));

    // Scenario paths read parameters by name, as fields of the animator.
    Reflector r;
    // The parameters are reported as if they were fields of the animator, with the value readable
    // as text, here "3".
    a->Reflect(r);
    const FieldView* f = r.findField("MoveState");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ops->toText(f->ptr), "3");
    ASSERT_NE(r.findField("AttackTrigger"), nullptr);
}

TEST_F(AnimTest, TriggerIsTakenAtTheAnimatorsNextEvaluationAndStartsItsClip) {
    AnimationClip* swing = AnimationClip::Get("test-swing");
    swing->length = 1.0f;
    // The clip is fetched by name, so events it may already hold are dropped first; leftovers
    // would make the counts below too high.
    swing->events.clear();
    swing->AddEvent(0.5f, "Hit");
    swing->AddEvent(1.0f, "Done");
    auto* sink = object->AddComponent<EventSink>();
    Animator* a = object->AddComponent<Animator>();
    a->AddTrigger("AttackTrigger");
    const int upper = a->AddLayer("Upper Layer");
    a->PlayOnTrigger("AttackTrigger", swing, upper);
    Run(1);

    // Setting the trigger only raises it. It reads as true until the animator's next evaluation
    // takes it and starts the clip.
    a->SetTrigger("AttackTrigger");
    EXPECT_TRUE(a->GetBool("AttackTrigger"));
    Run(1);  // taken: the swing starts
    EXPECT_FALSE(a->GetBool("AttackTrigger"));
    EXPECT_EQ(a->GetCurrentClip(upper), swing);
    EXPECT_EQ(a->TriggerCount("AttackTrigger"), 1);
    // Two steps reach exactly 0.5 s, and an event at that very time already fires.
    Run(2);  // 0.5 s into the swing
    ASSERT_EQ(sink->heard.size(), 1u);
    // At 1.0 s the event on the clip's last moment still fires before the layer is left without a
    // clip.
    Run(2);
    EXPECT_EQ(sink->heard.size(), 2u);
    EXPECT_EQ(sink->heard.back(), "Done");
    EXPECT_EQ(a->GetCurrentClip(upper), nullptr);
    Run(3);  // idle frames, then the trigger starts the swing again
    a->SetTrigger("AttackTrigger");
    Run(1);
    EXPECT_EQ(a->GetCurrentClip(upper), swing);
    // The second swing plays in full again and brings the total to four events: Hit, Done, Hit,
    // Done.
    Run(4);
    ASSERT_EQ(sink->heard.size(), 4u);
    EXPECT_EQ(sink->heard[2].substr(0, 3), "Hit");
    EXPECT_EQ(a->GetCurrentClip(upper), nullptr);

    // Raised while the animator is off, it waits for the animator to run again.
    a->set_enabled(false);
    a->SetTrigger("AttackTrigger");
    Run(2);
    EXPECT_TRUE(a->GetBool("AttackTrigger"));
    // Taken back before the animator is enabled, so nothing is left to start a swing once it runs.
    a->ResetTrigger("AttackTrigger");
    a->set_enabled(true);
    Run(1);
    EXPECT_EQ(a->GetCurrentClip(upper), nullptr);
}

TEST_F(AnimTest, LayerWeightsAreClampedAndTheBaseLayerStaysWhole) {
    Animator* a = object->AddComponent<Animator>();
    const int upper = a->AddLayer("Upper Layer");
    const int pick = a->AddLayer("Pick Layer");
    EXPECT_EQ(a->GetLayerIndex("Pick Layer"), pick);
    EXPECT_EQ(a->GetLayerIndex("Hold Layer"), -1);
    a->SetLayerWeight(upper, 1);
    // Weights are limited to 1, so 3 becomes 1.
    a->SetLayerWeight(pick, 3);
    // Layer 0 ignores the request and keeps its weight of 1.
    a->SetLayerWeight(0, 0);
    a->SetLayerWeight(-1, 1);
    // Not a number is no weight: the layer keeps the 1 it had.
    a->SetLayerWeight(pick, std::nanf(""));
    EXPECT_EQ(a->GetLayerWeight(upper), 1.0f);
    EXPECT_EQ(a->GetLayerWeight(pick), 1.0f);
    EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(LogCount("there is no layer -1"), 1);

    // A copy keeps the controller's state.
    a->avatar = Avatar::Get("Kid");
    // The copy has to carry over state set at run time, such as layer weights, and not just what a
    // new animator starts with.
    GameObject* copy = Instantiate(object);
    Animator* b = copy->GetComponent<Animator>();
    EXPECT_EQ(b->GetLayerWeight(upper), 1.0f);
    EXPECT_EQ(b->avatar, Avatar::Get("Kid"));
}

TEST_F(AnimTest, LegacyClipPlaysToItsEndOrLoops) {
    AnimationClip* shovel = AnimationClip::Get("test-shovel");
    shovel->length = 0.5f;
    AnimationClip* idle = AnimationClip::Get("test-idle");
    idle->length = 1.0f;
    idle->loop = true;
    Animation* anim = object->AddComponent<Animation>();
    // Keeps the component from starting by itself, so the first check can expect silence.
    anim->playAutomatically = false;
    anim->clip = shovel;
    // Play with a name finds clips added this way; Play without one uses the clip field.
    anim->AddClip(idle);
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("test-shovel"));
    Run(1);
    EXPECT_TRUE(anim->isPlaying());
    Run(1);
    EXPECT_FALSE(anim->isPlaying());

    EXPECT_TRUE(anim->Play("test-idle"));
    // 2.5 s of a looping 1 s clip, so it has wrapped around twice and is halfway through again.
    Run(10);
    EXPECT_TRUE(anim->IsPlaying("test-idle"));
    // An unknown name returns false and leaves the clip that is playing alone.
    EXPECT_FALSE(anim->Play("test-missing"));
    EXPECT_TRUE(anim->IsPlaying("test-idle"));

    // An inactive object stops its animation and also refuses to start one.
    object->SetActive(false);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play());
}

TEST_F(AnimTest, UIAnimationPlaysWhileEnabled) {
    UIAnimation* pop = object->AddComponent<UIAnimation>();
    Run(3);
    EXPECT_TRUE(pop->isPlaying());
    // Playing follows the enabled state and the object's active state, with no call to start or
    // stop it.
    pop->set_enabled(false);
    EXPECT_FALSE(pop->isPlaying());
    pop->set_enabled(true);
    EXPECT_TRUE(pop->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(pop->isPlaying());
}

TEST_F(AnimTest, LookAtConstraintFacesItsSourcesAndRefusesItsOwnPosition) {
    auto* look = object->AddComponent<LookAtConstraint>();
    other->transform()->set_position({10, 0, 0});
    look->AddSource({other->transform(), 1.0f});
    Run(1);
    EXPECT_NEAR(Yaw(object->transform()), 0.0f, 1e-3f);  // not active yet

    // Sources alone do nothing until the constraint is active. A source straight along +x then
    // means a yaw of 90 degrees.
    look->constraintActive = true;
    Run(1);
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);

    other->transform()->set_position({0, 0, 0});  // on top of the object
    // With zero distance there is no direction, so the last rotation is held. Three steps give one
    // warning, not three.
    Run(3);
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
    EXPECT_EQ(LogCount("no direction to look in"), 1);

    // A destroyed source stays in the list but no longer turns the object, which keeps its 90
    // degrees.
    Destroy(other);
    Run(2);
    EXPECT_EQ(look->sourceCount(), 1);  // the source is kept, it reads as none
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
}

// ---- tweens ----

TEST_F(AnimTest, ZeroLengthTweenEndsAtOnce) {
    bool completed = false;
    // Endless loops of zero length would never get anywhere, so the tween jumps to its end value
    // and completes inside the call.
    TweenHandle h = Tween::Rotate(object->transform(), {0, 90, 0}, 0.0f, Ease::Linear, -1);
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    // The tween is over before the callback can be attached, so attaching it to a completed handle
    // runs it at once.
    h.OnComplete(nullptr, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(AnimTest, TweenEasesToItsEndOverItsDuration) {
    TweenHandle h = Tween::Rotate(object->transform(), {0, 90, 0}, 1.0f, Ease::Linear);
    Run(2);
    EXPECT_NEAR(Yaw(object->transform()), 45.0f, 1e-3f);
    Run(2);
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsActive());

    // Eased: OutQuad is past the middle at half time.
    object->transform()->set_rotation(Quaternion(1, 0, 0, 0));
    // No ease given, so the default applies: at half time OutQuad is at 1 - 0.5 * 0.5 = 0.75, and
    // 0.75 of 80 degrees is 60.
    Tween::Rotate(object->transform(), {0, 80, 0}, 1.0f);
    Run(2);
    EXPECT_NEAR(Yaw(object->transform()), 60.0f, 1e-3f);
}

TEST_F(AnimTest, EndlessIncrementalSpinGoesOnUntilKilled) {
    // One full turn per second, each turn going on from the last: 90 degrees per step.
    TweenHandle spin = Tween::RotateBy(object->transform(), {0, 360, 0}, 1.0f, Ease::Linear, -1, LoopType::Incremental);
    Run(1);
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
    // Five steps are 1.25 turns, or 450 degrees, which reads as 90 again with one loop completed.
    Run(4);  // past a whole turn: no pause at its end
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
    EXPECT_EQ(spin.CompletedLoops(), 1);
    Run(1);
    EXPECT_NEAR(Yaw(object->transform()), 180.0f, 1e-3f);
    // Killing leaves the object where it is, at 180 degrees; it neither jumps to an end nor turns
    // back.
    spin.Kill();
    EXPECT_FALSE(spin.IsActive());
    Run(2);
    EXPECT_NEAR(Yaw(object->transform()), 180.0f, 1e-3f);
    spin.Kill();  // twice is harmless
}

TEST_F(AnimTest, YoyoLoopsGoForthAndBackAndKillCanComplete) {
    int completions = 0;
    // Two loops of 0.5 s: two steps out to 90 degrees, two steps back to 0. Completion is reported
    // once, after the last loop and not after each.
    TweenHandle h = Tween::LocalRotate(object->transform(), {0, 90, 0}, 0.5f, Ease::Linear, 2, LoopType::Yoyo);
    h.OnComplete(nullptr, [&] { ++completions; });
    Run(2);
    EXPECT_NEAR(Yaw(object->transform()), 90.0f, 1e-3f);
    Run(1);
    EXPECT_NEAR(Yaw(object->transform()), 45.0f, 1e-3f);
    Run(1);
    EXPECT_NEAR(Yaw(object->transform()), 0.0f, 1e-3f);
    EXPECT_EQ(completions, 1);

    TweenHandle k = Tween::LocalRotate(object->transform(), {0, 60, 0}, 10.0f, Ease::Linear);
    k.OnComplete(nullptr, [&] { ++completions; });
    Run(1);
    // Only 0.25 s of the 10 s have passed. Killing with true puts the object at its end value and
    // runs the callback.
    k.Kill(true);
    EXPECT_NEAR(Yaw(object->transform()), 60.0f, 1e-3f);
    EXPECT_EQ(completions, 2);
}

TEST_F(AnimTest, TweenEndsWithItsTargetAndItsOwner) {
    bool called = false;
    TweenHandle spin = Tween::RotateBy(object->transform(), {0, 360, 0}, 1.0f, Ease::Linear, -1);
    Component* owner = other->AddComponent<Recorder>();
    TweenHandle once = Tween::Rotate(other->transform(), {0, 10, 0}, 0.5f);
    once.OnComplete(owner, [&] { called = true; });
    Destroy(object);
    // Only the component that owns the callback goes; the rotated object stays. The tween
    // therefore runs to its end after 0.5 s, but its callback is skipped.
    Destroy(owner);
    Run(3);
    EXPECT_FALSE(spin.IsActive());
    EXPECT_TRUE(once.IsComplete());
    EXPECT_FALSE(called);  // its owner was gone when it ended
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(AnimTest, TweenRefusesBadInputAndStartsTheFrameAfterItsCreation) {
    TweenHandle bad = Tween::Rotate(object->transform(), {std::nanf(""), 0, 0}, 1.0f);
    EXPECT_FALSE(bad.IsActive());
    // A refused tween still gives a handle, and killing that handle does nothing.
    bad.Kill();
    EXPECT_FALSE(Tween::Rotate(nullptr, {0, 90, 0}, 1.0f).IsActive());
    EXPECT_EQ(LogCount("no tween was started"), 2);
    // The bad input must not reach the object, since one such component would spoil the whole
    // rotation.
    EXPECT_TRUE(std::isfinite(object->transform()->rotation().w));

    // Made inside a frame, it first moves in the next one.
    other->AddComponent<TweenStarter>();
    // The starter creates the tween during this step, and that step's 0.25 s is not counted. The
    // next step is its first: a quarter of 90 degrees is 22.5.
    Run(1);
    EXPECT_NEAR(Yaw(other->transform()), 0.0f, 1e-3f);
    Run(1);
    EXPECT_NEAR(Yaw(other->transform()), 22.5f, 1e-3f);
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
    for (std::string_view name : EnumMemberNames(Ease{})) {
        Ease e{};
        // Finds the value by its place in the name list, which works only while the enumerators
        // count up from 0 without gaps.
        for (std::size_t i = 0; i < EnumMemberNames(Ease{}).size(); ++i)
            if (EnumMemberNames(Ease{})[i] == name) e = static_cast<Ease>(i);
        // The ends must be exact, so a finished tween lands on its target with no rounding error;
        // the checks just inside them rule out a jump near either end.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f) << name;
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f) << name;
        EXPECT_NEAR(EaseValue(e, 0.999f), 1.0f, 0.02f) << name;
        EXPECT_NEAR(EaseValue(e, 0.001f), 0.0f, 0.02f) << name;
    }
    EXPECT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
    EXPECT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    // Not a number reads as the start of the curve, so it cannot spread into a transform.
    EXPECT_EQ(EaseValue(Ease::Linear, std::nanf("")), 0.0f);
}

}  // namespace

// Registered after the namespace closes; its types are still visible by plain name in the rest of
// this source.
BRAINROTS_REGISTER_COMPONENT(EventSink)
BRAINROTS_REGISTER_COMPONENT(TweenStarter)
