#pragma once
// Audio state: clips, sources and the global listener settings, kept so that the game can set
// them and the scenario runner can read them. Sound itself goes through AudioOutput, which is
// silent until a window host plugs a real one in.
//
// A source plays one clip of its own (Play) and any number of one-shots over it (PlayOneShot).
// Positions advance in Update with unscaled frame time: a non-looping clip stops at its end, a
// looping one wraps. Pause holds the positions of what plays; AudioListener::pause holds every
// source's positions while they stay playing. Disabling a source stops it. Every Play and
// PlayOneShot that starts a sound is written to AudioPlayRecord.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

// A named sound. Clips are made only by Get and live for the whole run, so fields may hold them
// as plain pointers.
class AudioClip final : public Object {
public:
    AudioClip(const AudioClip&) = delete;

    float length = 1.0f;  // seconds

    // The clip of this name, the same object for every call; none (with an error) for "".
    static AudioClip* Get(const std::string& clipName);

    template <class V>
    void reflect(V& v) {
        v.field("name", name);
        v.field("length", length);
    }

private:
    explicit AudioClip(const std::string& clipName) { name = clipName; }
};

// Where sound comes out. A voice is one playing clip (a source's own clip or one one-shot),
// named by an id that is never reused. `volume` is what should be heard: the source's volume,
// the one-shot's scale and the listener volume, or 0 when muted.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Start(std::uint64_t voice, const AudioClip& clip, float fromSeconds, bool loop, float volume) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
    virtual void SetPaused(std::uint64_t voice, bool paused) = 0;
    virtual void SetVolume(std::uint64_t voice, float volume) = 0;

    static AudioOutput& Current();
    // The host's output; nullptr goes back to silence. The host keeps it alive while in use.
    static void Use(AudioOutput* output);
};

class NullAudioOutput final : public AudioOutput {
public:
    void Start(std::uint64_t, const AudioClip&, float, bool, float) override {}
    void Stop(std::uint64_t) override {}
    void SetPaused(std::uint64_t, bool) override {}
    void SetVolume(std::uint64_t, float) override {}
};

// The ears of the scene. Its settings are global, as game code expects.
class AudioListener : public Component {
public:
    static inline bool pause = false;   // holds every source's progress
    static inline float volume = 1.0f;  // 0..1, scales everything heard

    static void reflectStatic(Reflector& r) {
        r.field("pause", pause);
        r.field("volume", volume);
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(AudioListener)
};

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy (Instantiate) has the same settings and starts silent.
    AudioSource(const AudioSource& other);

    AudioClip* clip = nullptr;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void set_volume(float v);  // clamped to 0..1
    // Its own clip playing unpaused, or a one-shot.
    bool isPlaying() const { return isPlaying_; }
    float time() const { return time_; }  // position in its own clip, seconds

    void Play();  // its own clip from the start
    void Stop();  // its own clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("clip", clip);
        v.field("volume", volume_);
        v.field("loop", loop);
        v.field("mute", mute);
        v.field("playOnAwake", playOnAwake);
        v.field("isPlaying", isPlaying_);
        v.field("time", time_);
        v.method("Play", &AudioSource::Play);
        v.method("Stop", &AudioSource::Stop);
        v.method("Pause", &AudioSource::Pause);
        v.method("UnPause", &AudioSource::UnPause);
    }
    BRAINROTS_COMPONENT(AudioSource)

private:
    struct Voice {
        std::uint64_t id = 0;
        AudioClip* clip = nullptr;
        float time = 0;
        float scale = 1;
        bool loop = false;
        bool paused = false;
        // What the output was last told, so it hears only of changes.
        bool sentPaused = false;
        float sentVolume = 0;
    };
    bool CanPlay(const char* what) const;
    Voice StartVoice(AudioClip* c, float scale, bool loopVoice);
    void StopVoice(Voice& v);
    void Sync(Voice& v);
    float HeardVolume(const Voice& v) const;
    void Refresh();

    float volume_ = 1.0f;
    Voice main_;  // id 0 when its own clip is not playing
    std::vector<Voice> oneShots_;
    bool isPlaying_ = false;
    float time_ = 0;
};

struct AudioPlay {
    std::string clip;
    std::string source;  // the source's object
    bool oneShot = false;
    std::uint64_t frame = 0;
};

// Every sound started in this process, oldest first.
class AudioPlayRecord {
public:
    static const std::vector<AudioPlay>& Entries();
    static void Clear();
    static void Add(AudioPlay play);
};
