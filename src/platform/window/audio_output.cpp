/*
 * Makes the game's sounds from formulas and plays them through SDL. SynthesiseClip picks a recipe
 * from words in the clip's name, and Samples keeps each result as mono floats. Start, Stop,
 * SetPaused and SetVolume edit the table of voices, while SDL's audio thread calls Mix to add
 * those voices into a stereo buffer. Both sides take mutex_ before touching the voices. A voice
 * points at its cached samples and does not copy them, so a cached clip must stay in place while
 * it plays.
 */
#include "platform/window/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/core/log.h"

namespace window {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SdlAudioOutput::kRate);

// Equal temperament: 12 semitones double the frequency, so 12 gives 880 Hz and -24 gives 110 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// A plucked tone with a quick attack and an exponential fall.
void Pluck(std::vector<float>& out, float startSeconds, float seconds, float freq, float gain) {
    const std::size_t from = static_cast<std::size_t>(startSeconds * kRate);
    const std::size_t n = static_cast<std::size_t>(seconds * kRate);
    // The buffer only grows and the samples are added to it, so notes may overlap and come in any
    // order.
    if (out.size() < from + n) out.resize(from + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The attack reaches full level after 5 ms. The fall is scaled by the length, so a note of
        // any length ends at about e^-4, or 2 percent, and stops without a loud click.
        const float env = std::min(1.0f, t * 200.0f) * std::exp(-t * 4.0f / seconds);
        const float phase = 2 * kPi * freq * t;
        // The three harmonic weights sum to 1, which keeps a single note within its gain.
        out[from + i] += gain * env *
                         (0.7f * std::sin(phase) + 0.2f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase));
    }
}

// A looping tune: a bass line and a melody over four chords, `seed` shifting the key.
std::vector<float> Music(int seed, float tempo) {
    std::vector<float> out;
    const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
    const float beat = 60.0f / tempo;
    // Seed 0 puts the key at -9, which is middle C; each further step raises it by a whole tone.
    const int key = seed * 2 - 9;
    int step = 0;
    for (int bar = 0; bar < 8; ++bar) {
        const int* chord = chords[bar % 4];
        Pluck(out, bar * 4 * beat, 4 * beat, Note(key + chord[0] - 24), 0.22f);
        for (int b = 0; b < 8; ++b) {
            // In bar 0 the first four picks are chord notes 0, 2, 1 and 0, the last an octave up:
            // 0, 7, 4 and 12 semitones above the key.
            const int pick = chord[(b + bar + step++ % 3) % 3] + ((b % 4 == 3) ? 12 : 0);
            Pluck(out, (bar * 4 + b * 0.5f) * beat, beat * 0.9f, Note(key + pick), 0.12f);
        }
    }
    // Eight bars of four beats make 32 beats, or 16 s at tempo 120. The last melody note starts at
    // beat 31.5 and lasts 0.9, so its tail past beat 32 is cut here.
    out.resize(static_cast<std::size_t>(32 * beat * kRate), 0.0f);  // an exact loop
    return out;
}

std::vector<float> Noise(float seconds, float decay, float gain, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    float low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Moving a fifth of the way to each new random value smooths the noise and takes off its
        // harshest highs. The result stays within -1..1 before the gain.
        low += (u(random) - low) * 0.2f;
        out[i] = gain * low * std::exp(-t * decay);
    }
    return out;
}

}  // namespace

// The words are tried in order and the first match wins, so a name that holds several gets the
// earliest recipe. A name with none of them still gets a short blip rather than silence.
std::vector<float> SynthesiseClip(const std::string& clipName) {
    std::string name = clipName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto has = [&](const char* w) { return name.find(w) != std::string::npos; };
    std::vector<float> out;
    if (has("theme") || has("music") || has("bg")) {
        int seed = 0;
        // The last digit in the name wins: "game_theme_2" gives seed 2 and tempo 136.
        for (char c : name)
            if (c >= '0' && c <= '9') seed = c - '0';
        return Music(seed, has("menu") ? 96.0f : 120.0f + 8.0f * static_cast<float>(seed));
    }
    if (has("button") || has("click")) {
        Pluck(out, 0, 0.08f, Note(15), 0.5f);
        return out;
    }
    if (has("yay") || has("cheer") || has("reward") || has("win")) {
        const int notes[] = {0, 4, 7, 12, 16};
        // The notes start 0.08 s apart but last 0.5 s, so they ring together as a rising chord.
        for (int i = 0; i < 5; ++i) Pluck(out, i * 0.08f, 0.5f, Note(3 + notes[i]), 0.35f);
        return out;
    }
    if (has("attack") || has("swing")) return Noise(0.25f, 14, 0.6f, 7);
    if (has("hit")) {
        out = Noise(0.2f, 25, 0.7f, 11);
        Pluck(out, 0, 0.2f, Note(-24), 0.6f);
        return out;
    }
    if (has("alarm") || has("siren")) {
        // The pitch sweeps between 450 and 950 Hz 1.25 times a second, so 1.6 s holds exactly two
        // sweeps.
        out.resize(static_cast<std::size_t>(1.6f * kRate));
        float phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float freq = 700 + 250 * std::sin(2 * kPi * t * 1.25f);
            // The phase is summed step by step because the frequency changes; computing it as
            // frequency times t would distort the sweep.
            phase += 2 * kPi * freq / kRate;
            out[i] = 0.25f * (std::sin(phase) > 0 ? 1.0f : -1.0f) * std::min(1.0f, t * 50);
        }
        return out;
    }
    Pluck(out, 0, 0.15f, Note(7), 0.35f);
    return out;
}

// Returns null when there is no audio device, so the caller must be ready to run without an
// output.
std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no audio device (") + SDL_GetError() + "): playing on silently");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    // SDL keeps this raw pointer for the callback, so the object must stay at this address while
    // the device is open.
    want.userdata = out.get();
    want.callback = [](void* self, Uint8* stream, int bytes) {
        // A stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes is 1024 frames.
        static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(2 * sizeof(float)));
    };
    SDL_AudioSpec have{};
    // The final 0 allows no change of format, so SDL converts if the hardware differs and Mix can
    // rely on stereo floats at kRate.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        Log::Info(std::string("audio: no audio device (") + SDL_GetError() + "): playing on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Every clip the game names is made now, before the first sound.
    for (const char* name : {"menu_theme", "game_theme_1", "game_theme_2", "game_theme_3", "button_press", "yayy",
                             "attack", "hit", "alarm"})
        out->Samples(name);
    Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(have.freq) + " Hz");
    // SDL opens a device paused, so Mix does not run until this line and the clips above could be
    // made without the lock.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing the device ends the callbacks before the members that Mix uses are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache key is the exact name, though the recipe ignores case, so two spellings are stored
// twice. Once the device runs, call this with mutex_ held, as Start does.
const std::vector<float>& SdlAudioOutput::Samples(const std::string& clipName) {
    auto it = clips_.find(clipName);
    if (it == clips_.end()) it = clips_.emplace(clipName, SynthesiseClip(clipName)).first;
    return it->second;
}

void SdlAudioOutput::Start(std::uint64_t voice, const AudioClip& clip, float fromSeconds, bool loop, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::vector<float>& samples = Samples(clip.name);
    Voice v;
    v.samples = &samples;
    // A start beyond the end wraps round: 2 s into the 1.6 s alarm begins at 0.4 s. The empty
    // check avoids a remainder by zero.
    v.at = samples.empty() ? 0 : static_cast<std::size_t>(std::max(0.0f, fromSeconds) * kRate) % samples.size();
    v.loop = loop;
    v.volume = volume;
    // Starting a voice that is already playing replaces it.
    voices_[voice] = v;
}

void SdlAudioOutput::Stop(std::uint64_t voice) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(voice);
}

void SdlAudioOutput::SetPaused(std::uint64_t voice, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An unknown voice is ignored, since Mix may already have removed one that finished.
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void SdlAudioOutput::SetVolume(std::uint64_t voice, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void SdlAudioOutput::Mix(float* out, int frames) {
    // SDL does not promise a cleared buffer, and the voices are added to what is there.
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& s = *v.samples;
        bool done = s.empty();
        if (!v.paused && !done) {
            for (int f = 0; f < frames; ++f) {
                // The end is noticed on the next read, so a one-shot that ends exactly with the
                // buffer is removed in the following call. A paused voice skips this loop and
                // keeps its place.
                if (v.at >= s.size()) {
                    if (!v.loop) {
                        done = true;
                        break;
                    }
                    v.at = 0;
                }
                const float x = s[v.at++] * v.volume;
                out[2 * f] += x;
                out[2 * f + 1] += x;
            }
        }
        // A finished one-shot leaves the mix; the audio state stops it in its own time.
        it = done ? voices_.erase(it) : std::next(it);
    }
    // Clamped after the sum, because several voices together can exceed the -1..1 range.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace window
