/*
 * Plays effects and music through two separate sources and keeps their volumes in PreferenceStore.
 * Awake publishes the component in `instance`, through which PlayButtonClick and the settings
 * panel reach it, and Start sets both volumes before the menu track begins. A volume lives in
 * three places, the source, the store and the default member, and the Set_ methods keep them in
 * step. With a missing source the playback calls do nothing, while a volume is still stored.
 */
#include "foundation/sounds_manager.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"

BRAINROTS_REGISTER_COMPONENT(SoundsManager)

void SoundsManager::Awake() {
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void SoundsManager::Start() {
    if (PreferenceStore::GetInt("ConsentAd") != 0) {
        // Nothing in this game writes "ConsentAd". Where it is set, the stored volumes come back;
        // a volume never stored takes the default rather than reading as 0 (silence).
        Set_SoundVolume(PreferenceStore::HasKey("SoundVolume") ? PreferenceStore::GetFloat("SoundVolume")
                                                               : defaultSoundSourceVolume);
        Set_MusicVolume(PreferenceStore::HasKey("MusicVolume") ? PreferenceStore::GetFloat("MusicVolume")
                                                               : defaultMusicSourceVolume);
    } else {
        Set_SoundVolume(defaultSoundSourceVolume);
        Set_MusicVolume(defaultMusicSourceVolume);
    }
    PlayMusic_Menu();
}

void SoundsManager::PlaySound(AudioClip* _clip) {
    // PlayOneShot mixes over what the source is already playing; PlaySoundAfterStop cuts that off
    // first.
    if (soundSource && _clip) soundSource->PlayOneShot(_clip);
}

void SoundsManager::PlaySoundAfterStop(AudioClip* _clip) {
    Stop_PlayingSound();
    PlaySound(_clip);
}

void SoundsManager::Stop_PlayingSound() {
    if (soundSource) soundSource->Stop();
}

void SoundsManager::Stop_PlayingMusic() {
    if (musicSource) musicSource->Stop();
}

void SoundsManager::PlayMusic(AudioClip* clip) {
    if (!musicSource) return;
    musicSource->clip = clip;
    musicSource->Play();
}

void SoundsManager::PlayMusic_Menu() { PlayMusic(menuBG); }

void SoundsManager::PlayMusic_Game(int index) {
    // The range is tested on the signed value, before the cast to size_t below would turn -1 into
    // a huge index. With two tracks, 0 and 1 pass and 2 is refused.
    if (index < 0 || index >= static_cast<int>(gameBG.size())) {
        Log::Warning("SoundsManager: no game track " + std::to_string(index) + " (there are " +
                     std::to_string(gameBG.size()) + "); the music stays as it is");
        return;
    }
    PlayMusic(gameBG[static_cast<std::size_t>(index)]);
}

void SoundsManager::PlayMusic_Game(AudioClip* sound) { PlayMusic(sound); }

void SoundsManager::Set_SoundVolume(float _val) {
    if (soundSource) soundSource->set_volume(_val);
    PreferenceStore::SetFloat("SoundVolume", _val);
    // The value read back becomes the new default, so a later Set_SoundStatus applies the last
    // volume set, not the one from the scene data: after Set_SoundVolume(0) it applies 0.
    defaultSoundSourceVolume = PreferenceStore::GetFloat("SoundVolume");
}

void SoundsManager::Set_MusicVolume(float _val) {
    if (musicSource) musicSource->set_volume(_val);
    PreferenceStore::SetFloat("MusicVolume", _val);
    defaultMusicSourceVolume = PreferenceStore::GetFloat("MusicVolume");
}

void SoundsManager::Set_SoundStatus() {
    if (soundSource) soundSource->set_volume(defaultSoundSourceVolume);
    PreferenceStore::SetFloat("SoundVolume", defaultSoundSourceVolume);
}

void SoundsManager::Set_MusicStatus() {
    if (musicSource) musicSource->set_volume(defaultMusicSourceVolume);
    PreferenceStore::SetFloat("MusicVolume", defaultMusicSourceVolume);
}

void SoundsManager::Pause() {
    if (musicSource) musicSource->Pause();
}

void SoundsManager::UnPause() {
    if (musicSource) musicSource->UnPause();
}

void PlayButtonClick() {
    if (SoundsManager* s = SoundsManager::instance.get()) s->PlaySound(s->buttonPress);
}
