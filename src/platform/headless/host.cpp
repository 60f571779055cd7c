/*
 * Brings the engine up on a data folder, advances it frame by frame and ends it with or without a
 * save. Boot has to come first, because it opens the log and the preference store that the later
 * calls save or close. The world, the stores and the log are reached through process-wide calls,
 * so the object itself holds nothing but its options.
 */
#include "platform/headless/host.h"

#include <cstdlib>
#include <filesystem>

#include "platform/analytics/analytics.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/engine/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/remote_config/remote_config.h"

bool HeadlessHost::Boot(const HostOptions& options) {
    options_ = options;
    WorldSettings ws;
    ws.seed = options.seed;
    ws.startOrder = options.startOrder;
    ws.firstScene = options.firstScene;
    // What the caller set up on a fresh engine stays (the runner's device and service lines, the
    // command line's remote-configuration file); an engine that has already run starts over.
    if (World::Get().fresh()) World::Get().Configure(ws);
    else Engine::Reset(ws);
    std::error_code ec;
    // Errors go to ec instead of being thrown, so the boot goes on when the path is empty or the
    // folder cannot be made.
    std::filesystem::create_directories(options.dataDir, ec);
    Log::Open(options.dataDir.empty() ? std::string() : options.dataDir + "/game.log", options.logToConsole);
    if (!options.assetsDir.empty()) Resources::SetRoot(options.assetsDir);
    PreferenceStore::OpenDefault(options.dataDir);
    if (!options.dataDir.empty()) Analytics::SetRecordFile(options.dataDir + "/analytics.jsonl");
    RemoteConfigService::SetCacheFile(options.dataDir.empty() ? "" : options.dataDir + "/remote-config-cache.json");
    return World::Get().LoadSceneNow(options.firstScene);
}

void HeadlessHost::Step(float seconds) {
    World::Get().Frame(seconds);
    // The clock moves after the frame, so code running inside the frame still reads the time from
    // before these seconds.
    DeviceClock::Advance(seconds);
}

bool HeadlessHost::Screenshot(const std::string& file, std::string& error) {
    error = "the headless host draws nothing: run with --window to write " + file;
    return false;
}

void HeadlessHost::Quit() {
    // The broadcast precedes the save so that preferences set by the game's quit handlers are
    // included in it.
    World::Get().BroadcastApplicationQuit();
    PreferenceStore::Save();
    Log::Close();
}

void HeadlessHost::Focus(bool hasFocus) {
    if (!hasFocus) PreferenceStore::Save();
    World::Get().BroadcastApplicationFocus(hasFocus);
}

void HeadlessHost::Kill() { Log::Close(); }

std::string DefaultDataFolder() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/brainrots.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brainrots";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brainrots";
    return "./brainrots-data";
}
