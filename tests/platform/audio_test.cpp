// Audio sources: playback position, pausing, one-shots and the record of what played.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "support/engine_test.h"

namespace {

// Steps of a quarter second add up exactly, so positions compare without tolerance.
constexpr float kStep = 0.25f;

// AudioClip::Get hands back one object per name, so the length set here is seen by every holder of
// that clip. The name must not be empty: Get returns null for that, and the assignment would
// crash.
AudioClip* Clip(const std::string& name, float length) {
    AudioClip* c = AudioClip::Get(name);
    c->length = length;
    return c;
}

// What the output was told, one line per call.
class RecordingOutput : public AudioOutput {
public:
    std::vector<std::string> calls;
    void Start(std::uint64_t, const AudioClip& clip, float, bool loop, float volume) override {
        // Tests compare these lines as exact text, so the order of the parts matters: a looping
        // start at a quarter volume reads "start test-music loop 0.25".
        calls.push_back("start " + clip.name + (loop ? " loop" : "") + " " + FormatFloat(volume));
    }
    void Stop(std::uint64_t) override { calls.push_back("stop"); }
    void SetPaused(std::uint64_t, bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void SetVolume(std::uint64_t, float volume) override { calls.push_back("volume " + FormatFloat(volume)); }
};

class AudioTest : public EngineTest {
protected:
    // The listener's pause and volume are static and outlive a test, so each test begins by
    // setting them to known values.
    void SetUp() override {
        EngineTest::SetUp();
        AudioListener::pause = false;
        AudioListener::volume = 1;
        music = Clip("test-music", 2.0f);
        sfx = Clip("test-sfx", 0.5f);
    }
    void TearDown() override {
        AudioListener::pause = false;
        // A test may have registered an output that is local to its body and already gone by now.
        // The pointer is dropped before the base teardown can do anything that would reach it.
        AudioOutput::Use(nullptr);
        EngineTest::TearDown();
    }
    AudioSource* Speaker(const std::string& name = "speaker") {
        AudioSource* source = nullptr;
        // The builder runs before LoadSceneFrom returns, which is why the captured pointer can be
        // returned straight after. The clip is set inside it, so the source has its music from the
        // moment the scene starts.
        World::Get().LoadSceneFrom("Test", [&](Scene& s) {
            source = s.CreateObject(name)->AddComponent<AudioSource>();
            source->clip = music;
        });
        return source;
    }
    // Run(4) lets one second pass, four frames of 0.25 s.
    static void Run(int steps) { Frames(steps, kStep); }

    AudioClip* music = nullptr;
    AudioClip* sfx = nullptr;
};

TEST_F(AudioTest, ClipsAreOnePerName) {
    EXPECT_EQ(AudioClip::Get("test-music"), music);
    EXPECT_NE(AudioClip::Get("test-sfx"), music);
    EXPECT_EQ(AudioClip::Get(""), nullptr);
    EXPECT_TRUE(Logged("a clip needs a name"));
}

TEST_F(AudioTest, PlaybackFollowsUnscaledTimeAndEndsOrWraps) {
    struct Case {
        bool loop;
        int steps;
        bool playing;
        float time;
    };
    // The clip lasts 2 s. Four steps reach 1.0 s, still inside it. Ten steps make 2.5 s: without
    // looping the source has ended and reads 0 again, with looping it has wrapped once and stands
    // at 0.5.
    for (const Case& c : {Case{false, 4, true, 1.0f}, Case{false, 10, false, 0.0f}, Case{true, 10, true, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", " << c.steps << " steps");
        World::Reset();
        AudioSource* source = Speaker();
        source->loop = c.loop;
        Time::timeScale = 0;  // a paused game still hears its music
        source->Play();
        Run(c.steps);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_EQ(source->time(), c.time);
    }
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* source = Speaker();
    source->Play();
    Run(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Another second passes while paused. The position must stay at the 0.5 s reached by the first
    // two steps, where a running source would read 1.5.
    Run(4);
    EXPECT_EQ(source->time(), 0.5f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Run(2);
    EXPECT_EQ(source->time(), 1.0f);
}

TEST_F(AudioTest, ListenerPauseHoldsProgressWhileSourcesStayPlaying) {
    AudioSource* source = Speaker();
    source->Play();
    source->PlayOneShot(sfx);
    AudioListener::pause = true;
    // Eight steps are 2 s, the whole length of the music and four times that of the one-shot, so
    // either would have ended if the listener's pause did not hold it.
    Run(8);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    AudioListener::pause = false;
    Run(1);
    EXPECT_EQ(source->time(), kStep);
    // The one-shot has played only 0.25 s of its 0.5 s here, so the check below also shows that
    // Stop ends one-shots along with the source's own clip.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndAreRecorded) {
    AudioSource* source = Speaker();
    source->Play();
    Run(1);
    // Taken before the one-shots, with no frame run in between, so both of their records must
    // carry this same index.
    const std::uint64_t frame = World::Get().frameIndex();
    source->PlayOneShot(sfx, 0.5f);
    source->PlayOneShot(sfx);
    // A null clip is logged and leaves no record, which is why the count below is three and not
    // four.
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged("PlayOneShot with no clip plays nothing"));
    EXPECT_EQ(source->time(), kStep);  // the source's own clip goes on under them
    Run(3);
    EXPECT_EQ(source->time(), 4 * kStep);

    const auto& plays = AudioPlayRecord::Entries();
    // An assertion, not an expectation, because the lines below index up to entry 2.
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "test-music");
    EXPECT_FALSE(plays[0].oneShot);
    for (int i : {1, 2}) {
        EXPECT_EQ(plays[i].clip, "test-sfx");
        EXPECT_EQ(plays[i].source, "speaker");
        EXPECT_TRUE(plays[i].oneShot);
        EXPECT_EQ(plays[i].frame, frame);
    }
}

TEST_F(AudioTest, AOneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    AudioSource* source = Speaker();
    source->PlayOneShot(sfx);
    EXPECT_TRUE(source->isPlaying());
    // The first step takes the one-shot to 0.25 s of its 0.5 s, the second takes it exactly to its
    // end.
    Run(1);
    EXPECT_TRUE(source->isPlaying());
    Run(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ADisabledOrInactiveSourcePlaysNothing) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*spoil)(AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.set_enabled(false); }},
        {"inactive", [](AudioSource& s) { s.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        // Both records are emptied for each case. Otherwise the warning logged by the first case
        // would satisfy the check in the second.
        AudioPlayRecord::Clear();
        Log::ClearRecord();
        AudioSource* source = Speaker();
        c.spoil(*source);
        source->Play();
        source->PlayOneShot(sfx);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(AudioPlayRecord::Entries().empty());
        EXPECT_TRUE(Logged("on a disabled or inactive source plays nothing"));
    }
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSceneStartsAndDisablingStops) {
    AudioSource* source = nullptr;
    World::Get().LoadSceneFrom("Test", [&](Scene& s) {
        source = s.CreateObject("music")->AddComponent<AudioSource>();
        source->clip = music;
        // Set inside the builder, before the scene starts. No frame is run before the check, so
        // playback has to begin during the load itself.
        source->playOnAwake = true;
    });
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(AudioPlayRecord::Entries().size(), 1u);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ACopyHasTheSettingsAndStartsSilent) {
    AudioSource* source = Speaker();
    source->loop = true;
    source->set_volume(0.25f);
    source->Play();
    // The original is playing when it is copied, so a silent copy shows that settings carry over
    // but playback does not.
    GameObject* copy = Instantiate(source->gameObject());
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, music);
    EXPECT_TRUE(copied->loop);
    EXPECT_EQ(copied->volume(), 0.25f);
    EXPECT_FALSE(copied->isPlaying());
}

TEST_F(AudioTest, VolumeIsClamped) {
    AudioSource* source = Speaker();
    // Values outside 0 to 1 go to the nearer end. NaN compares false with everything, so an
    // ordinary clamp cannot be relied on for it; the expected result is full volume.
    for (auto [set, want] : {std::pair{-1.0f, 0.0f}, {0.5f, 0.5f}, {3.0f, 1.0f}, {std::nanf(""), 1.0f}}) {
        source->set_volume(set);
        EXPECT_EQ(source->volume(), want) << "set " << set;
    }
}

TEST_F(AudioTest, TheOutputHearsStartsPausesVolumesAndEnds) {
    RecordingOutput output;
    AudioOutput::Use(&output);
    AudioSource* source = Speaker();
    source->set_volume(0.5f);
    // The output is told the product of both volumes: 0.5 of the source times 0.5 of the listener
    // gives the 0.25 in the start line.
    AudioListener::volume = 0.5f;
    source->Play();
    AudioListener::pause = true;
    Run(1);
    AudioListener::pause = false;
    // Muting is heard as volume 0, not as a stop. The clip moves on while muted, so this step
    // counts toward its eight; the step under the listener's pause does not.
    source->mute = true;
    Run(1);
    source->mute = false;
    Run(7);  // 2 s of clip in 8 steps: the last one ends it
    // The whole list is compared, so a volume or pause call repeated on a frame where nothing
    // changed would fail the test too.
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start test-music 0.25", "pause", "resume", "volume 0",
                                                      "volume 0.25", "stop"}));
    AudioListener::volume = 1;
}

}  // namespace
