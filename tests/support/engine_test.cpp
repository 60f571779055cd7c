#include "support/engine_test.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/prefs/preference_store.h"
#include "platform/remote_config/remote_config.h"

void ResetEngine(const WorldSettings& settings) {
    World::Reset(settings);  // the engine's one reset: every module, and the game's registered statics
    // What a fresh test process has beyond that: no default store open, no asset loaded, and the
    // remote service with no file to answer from (the engine's reset keeps the file a run names).
    PreferenceStore::CloseDefault();
    Resources::ClearCache();
    RemoteConfigService::Reset();
    // A scene a test registered goes with the test (its builder may hold the test's locals): only
    // the scenes registered before the first reset, the game's own, stay.
    static const std::vector<std::string> gameScenes = SceneRegistry::Names();
    for (const std::string& name : SceneRegistry::Names())
        if (std::find(gameScenes.begin(), gameScenes.end(), name) == gameScenes.end()) SceneRegistry::Unregister(name);
}

void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
}

void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

const TempFolder& EngineTest::Folder() {
    if (!folder_) folder_ = std::make_unique<TempFolder>();
    return *folder_;
}
