/*
 * Plays the button click, then deactivates the object that carries the component.
 */
#include "foundation/panel_closer.h"

#include "foundation/sounds_manager.h"
#include "platform/core/game_object.h"

BRAINROTS_REGISTER_COMPONENT(PanelCloser)

void PanelCloser::OnPress_Close() {
    PlayButtonClick();
    gameObject()->SetActive(false);
}
