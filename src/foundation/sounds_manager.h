#pragma once
// The game's one audio manager: an effects source, a music source and the named clips. It lives
// on an object of the first scene and survives every scene load; `instance` is the newest one.
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"

class SoundsManager : public Component {
public:
    static inline Ref<SoundsManager> instance;

    Ref<AudioSource> soundSource;
    Ref<AudioSource> musicSource;
    AudioClip* menuBG = nullptr;
    std::vector<AudioClip*> gameBG;
    AudioClip* buttonPress = nullptr;
    AudioClip* yayy = nullptr;
    AudioClip* attack = nullptr;
    AudioClip* hit = nullptr;
    AudioClip* alarmSound = nullptr;

    void Awake() override;
    void Start() override;

    void PlaySound(AudioClip* _clip);
    void PlaySoundAfterStop(AudioClip* _clip);
    void Stop_PlayingSound();
    void Stop_PlayingMusic();
    void PlayMusic_Menu();
    void PlayMusic_Game(int index);
    void PlayMusic_Game(AudioClip* sound);
    void Set_SoundVolume(float _val);
    void Set_MusicVolume(float _val);
    void Set_SoundStatus();
    void Set_MusicStatus();
    void Pause();
    void UnPause();

    // Scene data: the volumes applied at start.
    void SetDefaultVolumes(float sound, float music) {
        defaultSoundSourceVolume = sound;
        defaultMusicSourceVolume = music;
    }

    template <class V>
    void reflect(V& v) {
        v.field("defaultSoundSourceVolume", defaultSoundSourceVolume);
        v.field("defaultMusicSourceVolume", defaultMusicSourceVolume);
        v.field("soundSource", soundSource);
        v.field("musicSource", musicSource);
        v.field("menuBG", menuBG);
        v.field("gameBG", gameBG);
        v.field("buttonPress", buttonPress);
        v.field("yayy", yayy);
        v.field("attack", attack);
        v.field("hit", hit);
        v.field("alarmSound", alarmSound);
        v.method("Stop_PlayingSound", &SoundsManager::Stop_PlayingSound);
        v.method("Stop_PlayingMusic", &SoundsManager::Stop_PlayingMusic);
        v.method("PlayMusic_Menu", &SoundsManager::PlayMusic_Menu);
        v.method("PlayMusic_Game", static_cast<void (SoundsManager::*)(int)>(&SoundsManager::PlayMusic_Game));
        v.method("Set_SoundVolume", &SoundsManager::Set_SoundVolume);
        v.method("Set_MusicVolume", &SoundsManager::Set_MusicVolume);
        v.method("Set_SoundStatus", &SoundsManager::Set_SoundStatus);
        v.method("Set_MusicStatus", &SoundsManager::Set_MusicStatus);
        v.method("Pause", &SoundsManager::Pause);
        v.method("UnPause", &SoundsManager::UnPause);
    }
    static void reflectStatic(Reflector& r) { r.field("instance", instance); }
    BRAINROTS_COMPONENT(SoundsManager)

private:
    float defaultSoundSourceVolume = 1.0f;
    float defaultMusicSourceVolume = 1.0f;
    void PlayMusic(AudioClip* clip);
};

// The click that button handlers begin with, when there is an audio manager.
void PlayButtonClick();
