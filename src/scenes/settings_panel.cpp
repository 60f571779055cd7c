/*
 * Lays out the settings panel and wires it to a single SettingsListner on the panel's own object.
 * Presses go from the buttons to that component, which in turn is handed the icons, hover frames
 * and version label it works on. The panel starts inactive, so whoever places it decides when it
 * opens.
 */
#include "scenes/settings_panel.h"

#include "foundation/settings_listner.h"
#include "platform/core/build_settings.h"
#include "platform/device/device.h"
#include "scenes/scene_ui.h"

namespace settings_panel {

using namespace scene_ui;

GameObject* Build(Scene& s, GameObject* parent) {
    GameObject* panel = Panel(s, parent, "SettingPanel", false);
    SettingsListner* settings = panel->AddComponent<SettingsListner>();
    Label(s, panel, "SettingsTitle", "Settings", {340, 300, 400, 80}, 64);

    Button* music = MakeButton(s, panel, "MusicButton", "Music", {190, 500, 300, 120});
    // The on and off icons share one place and only the on icon starts active; the component holds
    // both objects so that it can swap them.
    settings->MusicOn = Icon(s, music->gameObject(), "MusicOn", "icon_music_on", {190, 500, 120, 120})->gameObject();
    settings->MusicOff =
        Icon(s, music->gameObject(), "MusicOff", "icon_music_off", {190, 500, 120, 120}, false)->gameObject();
    music->onClick.Bind(settings, &SettingsListner::StopMusic);

    Button* sound = MakeButton(s, panel, "SoundButton", "Sound", {590, 500, 300, 120});
    settings->SoundOn = Icon(s, sound->gameObject(), "SoundOn", "icon_sound_on", {590, 500, 120, 120})->gameObject();
    settings->SoundOff =
        Icon(s, sound->gameObject(), "SoundOff", "icon_sound_off", {590, 500, 120, 120}, false)->gameObject();
    sound->onClick.Bind(settings, &SettingsListner::StopSound);

    // Captions, handlers and ControlsHover entries share one index, so a new quality level needs
    // the same position in all three.
    const char* names[3] = {"Low", "Medium", "High"};
    void (SettingsListner::*presses[3])() = {&SettingsListner::OnPress_Low, &SettingsListner::OnPress_Medium,
                                             &SettingsListner::OnPress_High};
    const int level = QualitySettings::GetQualityLevel();
    for (int i = 0; i < 3; ++i) {
        // Gives x = 140, 420 and 700: buttons 240 wide with gaps of 40, the last ending at 940,
        // which leaves 140 free on either side of the 1080 screen.
        const float x = 140.0f + 280.0f * static_cast<float>(i);
        Button* b = MakeButton(s, panel, std::string(names[i]) + "Button", names[i], {x, 800, 240, 100});
        b->onClick.Bind(settings, presses[i]);
        // Only the frame whose index equals the current quality level starts visible; a level
        // above 2 would light none.
        settings->ControlsHover.push_back(
            Icon(s, b->gameObject(), std::string(names[i]) + "Hover", "quality_hover", {x, 800, 240, 100}, i == level)
                ->gameObject());
    }

    settings->versionTxt = Label(s, panel, "VersionText", "", {440, 1600, 200, 50}, 32);
    // The link is read from the build settings once, while the panel is built, and travels with
    // the press as its argument.
    MakeButton(s, panel, "PrivacyButton", "Privacy", {290, 1100, 500, 90})
        ->onClick.Bind(settings, &SettingsListner::PrivacyOpen, CallArg{BuildSettings::GetString("links.privacy")});
    MakeButton(s, panel, "CloseButton", "Close", {290, 1300, 500, 120})
        ->onClick.Bind(settings, &SettingsListner::SaveSetting);
    return panel;
}

}  // namespace settings_panel
