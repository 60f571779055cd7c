#pragma once
// The game's own scenes reached the way a returning player reaches them: the consent given
// before, the launcher's first scene shown for one frame, then the scene loaded as the menu
// loads it (the plant scene with its mode selected). Shared by the determinism test and the
// frame benchmark, so both measure the same scenes.
#include <cstdint>
#include <string>

#include "app/game_registry.h"
#include "platform/core/world.h"
#include "platform/headless/host.h"
#include "platform/prefs/preference_store.h"

// Boots `host` on `dataDir` (fresh or not) and leaves it one frame into `scene`; false when the
// scene did not become the active one.
inline bool BootIntoScene(HeadlessHost& host, const std::string& dataDir, const std::string& scene,
                          StartOrder order = StartOrder::Forward, std::uint32_t seed = 1) {
    {
        PreferenceStore store(dataDir);
        store.setInt("gdprok", 1);
        if (scene == "GameplayPlant") store.setInt("SelectedMode", 3);
        store.save();
    }
    HostOptions options;
    options.dataDir = dataDir;
    options.seed = seed;
    options.startOrder = order;
    options.firstScene = FirstSceneName();
    if (!host.Boot(options)) return false;
    host.Frame();
    if (!World::Get().RequestLoadScene(scene)) return false;
    host.Frame();
    return SceneManager::ActiveSceneName() == scene;
}
