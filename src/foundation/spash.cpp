/*
 * Holds the player at the consent panel until "gdprok" is set, then moves to "MainMenu" after 8
 * seconds. A stored consent and a fresh one both run the same LoadScene coroutine.
 */
#include "foundation/spash.h"

#include "foundation/constants.h"
#include "platform/core/build_settings.h"
#include "platform/core/world.h"
#include "platform/device/device.h"

BRAINROTS_REGISTER_COMPONENT(Spash)

void Spash::Start() {
    if (Constants::Getprefs("gdprok") != 0) {
        if (Loading) Loading->SetActive(true);
        StartCoroutine(LoadScene());
        return;
    }
    // Set rather than added, so starting again before the terms are accepted leaves 1000 coins,
    // not 2000.
    Constants::SetPref(Constants::Cash, 1000);
    if (Privicy) Privicy->SetActive(true);
    if (Loading) Loading->SetActive(false);
}

void Spash::AcceptPrivicy() {
    Constants::SetPref("gdprok", 1);
    if (Privicy) Privicy->SetActive(false);
    if (Loading) Loading->SetActive(true);
    StartCoroutine(LoadScene());
}

void Spash::PrivicyLink() { Application::OpenURL(BuildSettings::GetString("links.privacy")); }

Sequence Spash::LoadScene() {
    co_await WaitForSeconds{8};
    SceneManager::LoadScene("MainMenu");
}
