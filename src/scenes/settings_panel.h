#pragma once
// The settings panel as the menu and the pause panels of the game scenes place it: hidden, with
// its toggles, quality buttons, version, privacy link and close.
#include "platform/core/world.h"

class SettingsListner;

namespace settings_panel {
// Builds the panel under `parent`, inactive; returns its object.
GameObject* Build(Scene& s, GameObject* parent);
}  // namespace settings_panel
