// The first scene of the build: the splash with its consent and loading panels, and the objects
// that live for the whole run (the audio manager and the ANR supervisor).
#include "foundation/preempt_anrs.h"
#include "foundation/sounds_manager.h"
#include "foundation/spash.h"
#include "scenes/ads_object.h"
#include "scenes/prefabs.h"
#include "scenes/scene_ui.h"

namespace {

using namespace scene_ui;

// Effects and music get separate sources on child objects, so a looping track and short sounds do
// not share one player. Both sources are handed to the SoundsManager before its default volumes
// are set.
void BuildAudioManager(Scene& s) {
    GameObject* root = s.CreateObject("SoundsManager");
    GameObject* effects = s.CreateObject("SoundSource", root);
    GameObject* music = s.CreateObject("MusicSource", root);
    AudioSource* soundSource = effects->AddComponent<AudioSource>();
    AudioSource* musicSource = music->AddComponent<AudioSource>();
    musicSource->loop = true;
    root->AddComponent<AudioListener>();

    SoundsManager* sounds = root->AddComponent<SoundsManager>();
    sounds->soundSource = soundSource;
    sounds->musicSource = musicSource;
    sounds->SetDefaultVolumes(1.0f, 1.0f);
    sounds->menuBG = AudioClip::Get("menu_theme");
    sounds->gameBG = {AudioClip::Get("game_theme_1"), AudioClip::Get("game_theme_2"), AudioClip::Get("game_theme_3")};
    sounds->buttonPress = AudioClip::Get("button_press");
    sounds->yayy = AudioClip::Get("yayy");
    sounds->attack = AudioClip::Get("attack");
    sounds->hit = AudioClip::Get("hit");
    sounds->alarmSound = AudioClip::Get("alarm");
    // Lengths are written through the clip pointers fetched above, so every clip must be assigned
    // before this point; the loop covers whatever gameBG holds, and a fourth track would get 120
    // as well.
    sounds->menuBG->length = 96;
    for (AudioClip* track : sounds->gameBG) track->length = 120;
    sounds->buttonPress->length = 0.15f;
    sounds->yayy->length = 1.2f;
    sounds->attack->length = 0.4f;
    sounds->hit->length = 0.3f;
    sounds->alarmSound->length = 3;
}

// Builds the canvas first, then the Spash component that steers it, then the objects that stay for
// the whole run. The loading panel starts visible and the privacy dialog hidden, so loading is
// what shows until Spash changes it.
void BuildSplash(Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* loading = Panel(s, canvas, "Loading");
    Label(s, loading, "LoadingTitle", "Brainrots", {240, 700, 600, 120}, 96);
    Label(s, loading, "LoadingText", "Loading...", {340, 1500, 400, 60});

    // The box spans x 100 to 980 and y 420 to 1380; the lowest child, the accept button, ends at
    // 1320, so it still lies inside.
    GameObject* privacy = prefabs::Dialog(s, canvas, "Privicy", "PrivacyBackground", {100, 420, 880, 960});
    Label(s, privacy, "PrivacyTitle", "Privacy", {340, 500, 400, 80}, 64);
    Label(s, privacy, "PrivacyText",
          "We use your data to show ads and to improve the game. Read our privacy terms to learn more.",
          {140, 640, 800, 300}, 36);
    Button* link = MakeButton(s, privacy, "PrivacyLinkButton", "Privacy terms", {290, 1000, 500, 90});
    Button* accept = MakeButton(s, privacy, "AcceptButton", "Accept", {290, 1200, 500, 120});

    // Spash sits on its own object rather than on either panel, so hiding a panel does not switch
    // it off.
    Spash* spash = s.CreateObject("Spash")->AddComponent<Spash>();
    spash->Loading = loading;
    spash->Privicy = privacy;
    accept->onClick.Bind(spash, &Spash::AcceptPrivicy);
    link->onClick.Bind(spash, &Spash::PrivicyLink);

    BuildAudioManager(s);
    ads_object::Build(s);
    s.CreateObject("PreemptANRs")->AddComponent<PreemptANRs>();
}

}  // namespace

// BuildSplash is local to this file, so the scene is reached through this registration, under the
// name given here.
BRAINROTS_REGISTER_SCENE("Splash", BuildSplash)
