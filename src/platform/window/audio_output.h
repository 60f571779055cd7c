#pragma once
// Sound out of the speakers through SDL2 audio: the audio state's voices (audio.h) mixed in SDL's
// audio thread. No sound file comes from outside: every clip is synthesised here at start-up,
// chosen by the clip's name (music for "theme" / "music" / "bg", a click for "button" / "click",
// a cheer for "yay" / "cheer" / "reward", a swish for "attack", a thump for "hit", a siren for
// "alarm", a short blip for any other name).
//
// Where no audio device opens (a machine without sound), Open logs one line and gives none: the
// game plays on silently. SDL_AUDIODRIVER picks the driver as usual (tests use "disk", whose
// output file shows whether the mix is silent, or "dummy").
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace window {

// The samples of a synthesised clip (mono, 44100 Hz, -1..1) for a clip name.
std::vector<float> SynthesiseClip(const std::string& clipName);

class SdlAudioOutput final : public AudioOutput {
public:
    static constexpr int kRate = 44100;
    // The output on the default device; none (with one log line) when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    void Start(std::uint64_t voice, const AudioClip& clip, float fromSeconds, bool loop, float volume) override;
    void Stop(std::uint64_t voice) override;
    void SetPaused(std::uint64_t voice, bool paused) override;
    void SetVolume(std::uint64_t voice, float volume) override;

    // Mixes `frames` stereo frames into `out` (the audio thread's callback; tests).
    void Mix(float* out, int frames);

private:
    SdlAudioOutput() = default;
    const std::vector<float>& Samples(const std::string& clipName);

    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::size_t at = 0;
        bool loop = false;
        bool paused = false;
        float volume = 1;
    };
    std::uint32_t device_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::vector<float>> clips_;
    std::map<std::uint64_t, Voice> voices_;
};

}  // namespace window
