// Delayed calls by name, timed sequences and the frame's time values.
#include <bit>
#include <cstdint>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core_test_components.h"
#include "support/engine_test.h"

namespace {

// Plays coroutine sequences, delayed calls and random numbers against fixed expectations. The
// fixture builds one object carrying a Recorder, which counts pings and fixed updates, and a
// Sequencer, whose coroutines append to `steps` as they pass each wait. Tests advance the world
// with `Frames`, sixty to the second, and then compare counts or steps, so the exact number of
// frames matters. `Time::timeScale` is shared state that several tests change midway. The random
// tests stand apart from the fixture and compare sequences by seed.
class Sequencer : public Component {
public:
    std::vector<std::string> steps;
    // Handle that `WaitsOnItself` awaits; it stays empty until the test assigns it, which happens
    // after the sequence has already run to its first wait.
    Coroutine running;
    bool flag = false;

    Sequence Timed(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("after " + FormatFloat(seconds));
    }
    Sequence Realtime() {
        co_await WaitForSecondsRealtime{0.5f};
        steps.push_back("realtime");
    }
    Sequence Inner() {
        steps.push_back("inner begin");
        co_await NextFrame{};
        steps.push_back("inner end");
    }
    Sequence Outer() {
        // Resumes within the same frame in which `Inner` ends, so "inner end" and "outer end"
        // appear together after one frame.
        co_await Inner();
        steps.push_back("outer end");
    }
    Sequence Until() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("until");
    }
    // A predicate holding an owning capture, named first as the engine asks.
    Sequence UntilShared(std::shared_ptr<bool> ready) {
        // The lambda copies `ready`, so the flag has an owner in the predicate as well as in the
        // coroutine's parameter. The count recorded afterwards depends on how many copies are
        // alive, which is why the test checks only the prefix of that step.
        std::function<bool()> isReady = [ready] { return *ready; };
        co_await WaitUntil{isReady};
        steps.push_back("shared " + std::to_string(ready.use_count()));
    }
    Sequence WaitsOnItself() {
        co_await running;
        steps.push_back("self");
    }
    Sequence StopsItself() {
        steps.push_back("stopping");
        // Called from inside a running sequence: the body goes on to its next wait and is not
        // resumed from there, so "stopping" is recorded but "never" is not.
        StopAllCoroutines();
        co_await NextFrame{};
        steps.push_back("never");
    }
    Sequence Forever() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("tick");
        }
    }
    Sequence Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    template <class V>
    void reflect(V& v) {
        v.field("flag", flag);
    }
    BRAINROTS_COMPONENT(Sequencer)
};

class ScheduleTest : public EngineTest {
protected:
    Recorder* rec = nullptr;
    Sequencer* seq = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        HookLog().clear();
        World::Get().LoadSceneFrom("Test", [&](Scene& s) {
            GameObject* go = s.CreateObject("a");
            rec = go->AddComponent<Recorder>();
            seq = go->AddComponent<Sequencer>();
        });
        // This frame also counts towards the world's clock, which `TimeValuesAndFixedSteps` allows
        // for in its unscaled total.
        Frames(1);
    }
};

TEST_F(ScheduleTest, InvokeCountsScaledTimeAndSurvivesDeactivation) {
    rec->Invoke("Ping", 0.5f);
    EXPECT_TRUE(rec->IsInvoking("Ping"));
    // 29 frames make about 0.483 s, just short of the 0.5 s delay. The 120 frames at scale zero
    // add nothing, and two more bring 31/60, about 0.517 s.
    Frames(29);
    EXPECT_EQ(rec->pings, 0);
    rec->gameObject()->SetActive(false);  // delayed calls go on while inactive
    Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(rec->pings, 0);
    Time::timeScale = 1;
    Frames(2);
    EXPECT_EQ(rec->pings, 1);
    EXPECT_FALSE(rec->IsInvoking());
}

TEST_F(ScheduleTest, InvokeRepeatingAndCancel) {
    rec->InvokeRepeating("Ping", 0.0f, 0.1f);
    Frames(60);  // one second: calls at 0, 0.1, ... 0.9 (and 1.0 within float rounding)
    EXPECT_GE(rec->pings, 10);
    EXPECT_LE(rec->pings, 11);
    rec->CancelInvoke("Ping");
    const int before = rec->pings;
    Frames(30);
    EXPECT_EQ(rec->pings, before);
}

TEST_F(ScheduleTest, BadDelayedCallsLogAndNeverSpin) {
    rec->Invoke("NoSuchMethod", 0.1f);
    // No frame has run since the call, so the unknown name must be reported by `Invoke` itself and
    // not when the delay runs out.
    EXPECT_EQ(Errors("Recorder.NoSuchMethod"), 1);
    EXPECT_FALSE(rec->IsInvoking());
    for (float rate : {0.0f, -1.0f}) {
        rec->pings = 0;
        rec->InvokeRepeating("Ping", 0.0f, rate);
        Frames(10);
        EXPECT_EQ(rec->pings, 1) << "rate " << rate;  // runs once, does not repeat
    }
    EXPECT_EQ(Errors("repeat rate"), 2);
}

TEST_F(ScheduleTest, DelayedCallsEndWithTheirComponent) {
    rec->Invoke("Ping", 0.1f);
    // Destroys only the component. The object and its Sequencer live on, which lets the last line
    // look the Recorder up through `seq`.
    Destroy(rec);
    Frames(30);  // must not touch the destroyed component
    EXPECT_EQ(seq->gameObject()->GetComponent<Recorder>(), nullptr);
}

TEST_F(ScheduleTest, WaitForSecondsStandsStillAtTimeScaleZero) {
    seq->StartCoroutine(seq->Timed(1.0f));
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    Frames(30);
    Time::timeScale = 0;
    Frames(600);
    EXPECT_EQ(seq->steps.size(), 1u);
    Time::timeScale = 1;
    // 30 frames before the pause and 31 after it make 61/60 s, one frame past the wait, so
    // rounding in the summed time cannot decide the result.
    Frames(31);
    EXPECT_EQ(seq->steps.back(), "after 1");
}

TEST_F(ScheduleTest, ZeroWaitResumesNextFrameAndRealtimeIgnoresScale) {
    seq->StartCoroutine(seq->Timed(0.0f));
    EXPECT_EQ(seq->steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(seq->steps.back(), "after 0");
    Time::timeScale = 0;
    seq->StartCoroutine(seq->Realtime());
    Frames(31);
    EXPECT_EQ(seq->steps.back(), "realtime");
}

TEST_F(ScheduleTest, NestedSequencesAndWaitUntil) {
    seq->StartCoroutine(seq->Outer());
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"inner begin"}));
    Frames(1);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
    seq->StartCoroutine(seq->Until());
    Frames(5);
    // Five frames pass with the flag false, so the last step must still be the one left by
    // `Outer`.
    EXPECT_EQ(seq->steps.back(), "outer end");
    seq->flag = true;
    Frames(1);
    EXPECT_EQ(seq->steps.back(), "until");
}

TEST_F(ScheduleTest, WaitUntilWithOwningCaptureKeepsItsCaptureAlive) {
    auto ready = std::make_shared<bool>(false);
    seq->StartCoroutine(seq->UntilShared(ready));
    Frames(2);
    *ready = true;
    // The predicate is polled again on the next frame; the sequence then finishes, and its frame
    // must release both the parameter and the stored predicate for the count below to fall back to
    // one.
    Frames(1);
    ASSERT_FALSE(seq->steps.empty());
    EXPECT_EQ(seq->steps.back().rfind("shared ", 0), 0u);
    EXPECT_EQ(ready.use_count(), 1);  // nothing kept, nothing released twice (ASan)
    static_assert(!std::is_constructible_v<WaitUntil, decltype([p = std::make_shared<int>()] { return *p; })>,
                  "an owning capture written in place must not compile");
}

TEST_F(ScheduleTest, SelfWaitAndSelfStopNeverHang) {
    seq->running = seq->StartCoroutine(seq->WaitsOnItself());
    Frames(1);  // the first wait was set before the handle existed: it waits on nothing
    seq->StartCoroutine(seq->StopsItself());
    Frames(3);
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "never"), 0);
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "stopping"), 1);
}

TEST_F(ScheduleTest, SequencesEndOnDeactivationButNotOnDisable) {
    seq->StartCoroutine(seq->Forever());
    Frames(2);
    seq->set_enabled(false);
    Frames(2);
    // Two ticks before disabling and two after it: a disabled component keeps its sequences.
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "tick"), 4);
    seq->gameObject()->SetActive(false);
    Frames(3);
    seq->gameObject()->SetActive(true);
    Frames(3);
    // Still four after reactivation, since deactivating ended the sequence for good and did not
    // merely pause it.
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "tick"), 4);
    // Starting one on an inactive object is refused with an error.
    seq->gameObject()->SetActive(false);
    EXPECT_FALSE(seq->StartCoroutine(seq->Forever()).valid());
    EXPECT_EQ(Errors("inactive"), 1);
}

TEST_F(ScheduleTest, StopCoroutineByHandleAndFailingSequenceIsLogged) {
    Coroutine c = seq->StartCoroutine(seq->Forever());
    Frames(1);
    EXPECT_TRUE(c.IsRunning());
    seq->StopCoroutine(c);
    EXPECT_FALSE(c.IsRunning());
    Frames(2);
    // The single tick comes from the frame before the stop; the two frames after it add none.
    EXPECT_EQ(std::count(seq->steps.begin(), seq->steps.end(), "tick"), 1);
    seq->StartCoroutine(seq->Throws());
    // The first frame resumes the sequence into its throw. The second shows that a failed sequence
    // is not resumed, because the error is logged just once.
    Frames(2);
    EXPECT_EQ(Errors("boom"), 1);
}

TEST_F(ScheduleTest, TimeValuesAndFixedSteps) {
    const float t0 = Time::time;
    const int fixed0 = rec->fixedUpdates;
    Frames(60);
    EXPECT_NEAR(Time::time - t0, 1.0f, 1e-4);
    EXPECT_NEAR(rec->fixedUpdates - fixed0, 50, 1);
    Time::timeScale = 0.5f;
    Frames(60);
    EXPECT_NEAR(Time::time - t0, 1.5f, 1e-4);
    // One frame from the fixture plus two runs of 60 give 121/60 s; halving the time scale slows
    // `Time::time` but not this value.
    EXPECT_NEAR(Time::unscaledTime, 61.0f / 60.0f + 1.0f, 1e-3);
    // A long frame is capped and never runs an unbounded number of fixed steps.
    Time::timeScale = 1;
    const int before = rec->fixedUpdates;
    // At about 50 fixed steps per second, ten seconds would ask for some 500 steps if nothing
    // limited them.
    World::Get().Frame(10.0f);
    EXPECT_LE(rec->fixedUpdates - before, World::Get().settings().maxFixedStepsPerFrame);
}

TEST(RandomTest, RangesAndSeed) {
    World::Reset();
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<std::size_t>(i)]);
    for (int v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
    // The upper bound is exclusive for integers, so an empty or reversed range has no value to
    // draw and yields the lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // A range one wide at the very bottom of the type has a single possible result, and the width
    // has to be worked out without overflow.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

// The game's generator and its unit floats give the very numbers of the standard engine and of
// the plain division, so a seed plays the same run as it always did.
TEST(RandomTest, SameNumbersAsTheStandardEngineAndTheDivision) {
    for (std::uint32_t seed : {0u, 1u, 7u, 5489u, 0xffffffffu}) {
        std::mt19937 standard(seed);
        MersenneTwister ours(seed);
        // 3000 numbers run past the engine's 624-word state several times, so its regeneration is
        // compared as well as the first block.
        for (int i = 0; i < 3000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", number " << i;
        // For the largest seed the unsigned addition wraps to 0, which is well defined and the
        // same for both engines.
        standard.seed(seed + 1);
        ours.seed(seed + 1);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed + 1 << " again, number " << i;
    }
    const float top = static_cast<float>((1u << 24) - 1);
    for (std::uint32_t bits = 0; bits < (1u << 24); ++bits) {
        const float quotient = static_cast<float>(bits) / top;
        // Compares bit patterns, so a difference in the last bit fails. All 2^24 inputs are tried,
        // and the assertion stops at the first mismatch instead of reporting millions.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(random_detail::UnitFromBits(bits)),
                  std::bit_cast<std::uint32_t>(quotient))
            << bits;
    }
}

}  // namespace

BRAINROTS_REGISTER_COMPONENT(Sequencer)
