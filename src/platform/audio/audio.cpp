/*
 * Keeps the play state of audio sources on the game's side and tells the current output only what
 * has to change. Play and PlayOneShot make a voice with a fresh id through StartVoice; Update
 * advances positions, ends finished voices through StopVoice and passes pause and volume changes
 * on through Sync. Id 0 marks an empty voice and must not reach the output. Methods that start,
 * stop or pause voices finish with Refresh, which recomputes the isPlaying flag. The clip table,
 * play record, output slot and id counter are shared by the whole process.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// Never destroyed: fields anywhere may hold a clip until the process ends.
std::map<std::string, AudioClip*>& Clips() {
    static auto* clips = new std::map<std::string, AudioClip*>();
    return *clips;
}

std::vector<AudioPlay>& Plays() {
    static std::vector<AudioPlay> plays;
    return plays;
}

AudioOutput*& OutputSlot() {
    static AudioOutput* output = nullptr;
    return output;
}

std::uint64_t nextVoiceId = 1;

// std::clamp would let NaN through, and a NaN volume never equals itself, so Sync would send it
// again on each call.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

std::string SourceName(const AudioSource& s) { return s.gameObject() ? s.gameObject()->name : std::string(); }

}  // namespace

// ---- clips, output, record ----

AudioClip* AudioClip::Get(const std::string& clipName) {
    if (clipName.empty()) {
        Log::Error("AudioClip::Get: a clip needs a name");
        return nullptr;
    }
    auto& clips = Clips();
    auto it = clips.find(clipName);
    if (it == clips.end()) it = clips.emplace(clipName, new AudioClip(clipName)).first;
    return it->second;
}

AudioOutput& AudioOutput::Current() {
    static NullAudioOutput silence;
    AudioOutput* o = OutputSlot();
    return o ? *o : silence;
}

void AudioOutput::Use(AudioOutput* output) { OutputSlot() = output; }

const std::vector<AudioPlay>& AudioPlayRecord::Entries() { return Plays(); }
void AudioPlayRecord::Clear() { Plays().clear(); }
void AudioPlayRecord::Add(AudioPlay play) { Plays().push_back(std::move(play)); }

// ---- sources ----

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_) {}

void AudioSource::set_volume(float v) {
    if (std::isnan(v)) {
        Log::Warning("AudioSource '" + SourceName(*this) + "': volume must be a number; kept " + FormatFloat(volume_));
        return;
    }
    volume_ = std::clamp(v, 0.0f, 1.0f);
    // Sent at once; `mute` and the listener volume are plain fields, so a change to those reaches
    // the output at the next Sync, normally in Update.
    if (main_.id) Sync(main_);
    for (Voice& s : oneShots_) Sync(s);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource '" + SourceName(*this) + "': " + what +
                 " on a disabled or inactive source plays nothing");
    return false;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource '" + SourceName(*this) + "': Play with no clip plays nothing");
        return;
    }
    if (!CanPlay("Play")) return;
    // The old voice is stopped first: main_ is overwritten next, and with its id lost the old
    // sound could not be stopped.
    StopVoice(main_);
    main_ = StartVoice(clip, 1.0f, loop);
    time_ = 0;
    AudioPlayRecord::Add({clip->name, SourceName(*this), false, World::Get().frameIndex()});
    Refresh();
}

void AudioSource::Stop() {
    StopVoice(main_);
    for (Voice& s : oneShots_) StopVoice(s);
    oneShots_.clear();
    time_ = 0;
    Refresh();
}

void AudioSource::Pause() {
    // With no main voice the id is 0, which Sync would pass to the output; one-shots in the list
    // have live ids between calls.
    if (main_.id) {
        main_.paused = true;
        Sync(main_);
    }
    for (Voice& s : oneShots_) {
        s.paused = true;
        Sync(s);
    }
    Refresh();
}

void AudioSource::UnPause() {
    if (main_.id) {
        // The output resumes only if AudioListener::pause is off too, since Sync combines both
        // flags.
        main_.paused = false;
        Sync(main_);
    }
    for (Voice& s : oneShots_) {
        s.paused = false;
        Sync(s);
    }
    Refresh();
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource '" + SourceName(*this) + "': PlayOneShot with no clip plays nothing");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    if (std::isnan(volumeScale)) {
        Log::Warning("AudioSource '" + SourceName(*this) + "': PlayOneShot volume scale must be a number; using 1");
        volumeScale = 1.0f;
    }
    oneShots_.push_back(StartVoice(oneShot, std::clamp(volumeScale, 0.0f, 1.0f), false));
    AudioPlayRecord::Add({oneShot->name, SourceName(*this), true, World::Get().frameIndex()});
    Refresh();
}

void AudioSource::OnEnable() {
    // Runs on every enable, not just the first, so switching a source off and on starts its clip
    // again.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    // Sound runs on its own clock: pausing the game's time does not hold it.
    const float dt = Time::unscaledDeltaTime;
    const bool held = AudioListener::pause;
    if (main_.id) {
        if (!held && !main_.paused) {
            // Taken from the voice, not from `clip`, so giving the source another clip leaves the
            // end of the playing one unchanged.
            const float length = main_.clip->length;
            const float t = time_ + dt;
            if (loop) {
                // The remainder keeps the overrun: length 1, position 0.98 and dt 0.05 give 0.03.
                // A zero length is kept out of fmod, which would return NaN.
                time_ = length > 0 ? std::fmod(t, length) : 0.0f;
            } else if (t < length) {
                time_ = t;
            } else {
                StopVoice(main_);
                time_ = 0;
            }
        }
        if (main_.id) Sync(main_);
    }
    for (Voice& s : oneShots_) {
        if (!held && !s.paused) {
            s.time += dt;
            // Written as a negation so that a NaN length also ends the voice.
            if (!(s.time < s.clip->length)) StopVoice(s);
        }
        if (s.id) Sync(s);
    }
    // Must come before Refresh: StopVoice resets an entry to its defaults, `paused` false
    // included, and Refresh would count it as playing.
    std::erase_if(oneShots_, [](const Voice& s) { return s.id == 0; });
    Refresh();
}

AudioSource::Voice AudioSource::StartVoice(AudioClip* c, float scale, bool loopVoice) {
    Voice v;
    v.id = nextVoiceId++;
    v.clip = c;
    v.scale = scale;
    // HeardVolume reads v.scale, so the scale is set first.
    v.sentVolume = HeardVolume(v);
    v.sentPaused = AudioListener::pause;
    AudioOutput& out = AudioOutput::Current();
    out.Start(v.id, *c, 0.0f, loopVoice, v.sentVolume);
    if (v.sentPaused) out.SetPaused(v.id, true);
    return v;
}

void AudioSource::StopVoice(Voice& v) {
    if (v.id) AudioOutput::Current().Stop(v.id);
    v = Voice{};
}

void AudioSource::Sync(Voice& v) {
    const bool paused = v.paused || AudioListener::pause;
    if (paused != v.sentPaused) {
        v.sentPaused = paused;
        AudioOutput::Current().SetPaused(v.id, paused);
    }
    const float heard = HeardVolume(v);
    if (heard != v.sentVolume) {
        v.sentVolume = heard;
        AudioOutput::Current().SetVolume(v.id, heard);
    }
}

float AudioSource::HeardVolume(const Voice& v) const {
    // Volume 0.5, scale 0.8 and listener volume 0.5 give 0.2.
    return mute ? 0.0f : volume_ * v.scale * Clamp01(AudioListener::volume);
}

void AudioSource::Refresh() {
    isPlaying_ = (main_.id && !main_.paused) ||
                 std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& s) { return !s.paused; });
}

BRAINROTS_REGISTER_COMPONENT(AudioListener)
BRAINROTS_REGISTER_COMPONENT(AudioSource)
