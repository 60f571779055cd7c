/*
 * Turns the settings buttons into calls on the shared SoundsManager, QualitySettings and
 * Application. The two audio toggles keep their state in isMusicOn and isSoundOn, which OnEnable
 * sets to true, and a press flips one flag together with its on/off pair of icons. Without a
 * SoundsManager a toggle returns before it changes icons or flag.
 */
#include "foundation/settings_listner.h"

#include "foundation/sounds_manager.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(SettingsListner)

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void SettingsListner::OnEnable() {
    isMusicOn = true;
    isSoundOn = true;
    if (versionTxt) versionTxt->text = "V" + Application::version();
}

void SettingsListner::StopMusic() {
    SoundsManager* sounds = SoundsManager::instance.get();
    if (!sounds) return;
    if (isMusicOn) {
        Show(MusicOff, true);
        Show(MusicOn, false);
        sounds->Stop_PlayingMusic();
        sounds->Set_MusicVolume(0);
        isMusicOn = false;
        return;
    }
    Show(MusicOff, false);
    Show(MusicOn, true);
    // Both arms have the type AudioClip*, so this picks the clip overload of PlayMusic_Game, not
    // the index one, and an empty gameBG passes a null clip instead of reading element 0.
    sounds->PlayMusic_Game(sounds->gameBG.empty() ? nullptr : sounds->gameBG[0]);
    sounds->Set_MusicStatus();
    // Muting left 0 as the manager's music level and Set_MusicStatus applies that level again, so
    // the 1 has to come last.
    sounds->Set_MusicVolume(1);
    isMusicOn = true;
    PlayButtonClick();
}

void SettingsListner::StopSound() {
    SoundsManager* sounds = SoundsManager::instance.get();
    if (!sounds) return;
    if (isSoundOn) {
        Show(SoundOff, true);
        Show(SoundOn, false);
        sounds->Stop_PlayingSound();
        sounds->Set_SoundVolume(0);
        isSoundOn = false;
        return;
    }
    Show(SoundOff, false);
    Show(SoundOn, true);
    sounds->Set_SoundVolume(1);
    sounds->Set_SoundStatus();
    isSoundOn = true;
    PlayButtonClick();
}

// Needs level >= 0, since only the upper end is checked. With two entries, level 2 turns both off
// and lights none.
void SettingsListner::Highlight(int level) {
    for (int i = 0; i < static_cast<int>(ControlsHover.size()); ++i)
        if (i != level) Show(ControlsHover[static_cast<std::size_t>(i)], false);
    if (level < static_cast<int>(ControlsHover.size())) Show(ControlsHover[static_cast<std::size_t>(level)], true);
}

void SettingsListner::OnPress_Low() {
    QualitySettings::SetQualityLevel(0, true);
    Highlight(0);
}

void SettingsListner::OnPress_Medium() {
    QualitySettings::SetQualityLevel(1, true);
    Highlight(1);
}

void SettingsListner::OnPress_High() {
    QualitySettings::SetQualityLevel(2, true);
    Highlight(2);
}

void SettingsListner::PrivacyOpen(std::string PrivacyLink) { Application::OpenURL(PrivacyLink); }

void SettingsListner::SaveSetting() {
    Time::timeScale = 1;
    PlayButtonClick();
    gameObject()->SetActive(false);
}
