#pragma once
// The settings panel: music and effects toggles, three quality levels, the version, the privacy
// link, and the close that resumes a paused game.
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui.h"

class SettingsListner : public Component {
public:
    Ref<GameObject> SoundOn;
    Ref<GameObject> SoundOff;
    Ref<GameObject> MusicOn;
    Ref<GameObject> MusicOff;
    Ref<Text> versionTxt;
    std::vector<Ref<GameObject>> ControlsHover;  // [0] low, [1] medium, [2] high

    void OnEnable() override;
    void StopMusic();
    void StopSound();
    void OnPress_Low();
    void OnPress_Medium();
    void OnPress_High();
    void PrivacyOpen(std::string PrivacyLink);
    void SaveSetting();

    template <class V>
    void reflect(V& v) {
        v.field("SoundOn", SoundOn);
        v.field("SoundOff", SoundOff);
        v.field("MusicOn", MusicOn);
        v.field("MusicOff", MusicOff);
        v.field("versionTxt", versionTxt);
        v.field("ControlsHover", ControlsHover);
        v.field("isMusicOn", isMusicOn);
        v.field("isSoundOn", isSoundOn);
        v.method("StopMusic", &SettingsListner::StopMusic);
        v.method("StopSound", &SettingsListner::StopSound);
        v.method("OnPress_Low", &SettingsListner::OnPress_Low);
        v.method("OnPress_Medium", &SettingsListner::OnPress_Medium);
        v.method("OnPress_High", &SettingsListner::OnPress_High);
        v.method("PrivacyOpen", &SettingsListner::PrivacyOpen);
        v.method("SaveSetting", &SettingsListner::SaveSetting);
    }
    BRAINROTS_COMPONENT(SettingsListner)

private:
    bool isMusicOn = false;
    bool isSoundOn = false;
    void Highlight(int level);
};

// A clip with its volume and source. Kept for the scene data; nothing uses it.
struct VoiceOver {
    AudioClip* Voice = nullptr;
    float volume = 0;
    Ref<AudioSource> source;
};
