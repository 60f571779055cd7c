#pragma once
// The headless host: boots the engine on a data folder, runs frames at a fixed 1/60 s of
// unscaled time with the device clock moving along, and quits the way the platform does.
#include <cstdint>
#include <string>

#include "platform/core/world.h"

struct HostOptions {
    std::string dataDir;
    std::string assetsDir;        // empty: the build's assets folder
    std::uint32_t seed = 1;
    StartOrder startOrder = StartOrder::Forward;
    std::string firstScene;       // the first scene of the build
    bool logToConsole = false;
};

class HeadlessHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Opens the log and the preference store in the data folder, resets the engine and loads the
    // first scene. False (with an error logged) when the first scene does not exist.
    bool Boot(const HostOptions& options);
    void Frame();
    // A normal quit: the game hears OnApplicationQuit and the platform saves the preferences.
    void Quit();
    // The application goes to the background (false: the platform saves) or comes back.
    void Focus(bool hasFocus);
    // The process dies here: nothing more is saved.
    void Kill();

    const HostOptions& options() const { return options_; }

private:
    HostOptions options_;
};

// The user's data folder for play: $XDG_DATA_HOME/brainrots or ~/.local/share/brainrots.
std::string DefaultDataFolder();
