#pragma once
// The headless host: boots the engine on a data folder, runs frames at a fixed 1/60 s of
// unscaled time with the device clock moving along, and quits the way the platform does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/world.h"

struct HostOptions {
    std::string dataDir;
    std::string assetsDir;  // empty: the build's assets folder
    std::uint32_t seed = 1;
    StartOrder startOrder = StartOrder::Forward;
    std::string firstScene;  // the first scene of the build
    bool logToConsole = false;
};

// What runs the game's frames. Two hosts implement it, the headless one below and the window
// (src/platform/window), and both run the same frames, so a scenario gives the same result in
// either; the scenario runner and `brainrots play` reach the game only through this. A new host
// starts from host_template.cpp beside this file, which says what each call must do.
class Host {
public:
    virtual ~Host() = default;
    // Starts the game on the engine context (Engine): fresh, it is used as the caller left it;
    // one that has already run is reset first. Then the data folder's files, the first scene.
    virtual bool Boot(const HostOptions& options) = 0;
    // One frame: the host's input in, World::Frame, the device clock on, the picture out.
    virtual void Frame() = 0;
    // A normal quit: OnApplicationQuit, the preferences saved, the log closed.
    virtual void Quit() = 0;
    // The application goes to the background (false: the preferences are saved) or comes back.
    virtual void Focus(bool hasFocus) = 0;
    // The process dies here: nothing more is saved.
    virtual void Kill() = 0;
    // Writes the frame the player sees now to `file` as a PNG; false with the reason in `error`.
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    // The person closed the window (a host without one never is).
    virtual bool Closed() const { return false; }
};
using HostFactory = std::function<std::unique_ptr<Host>()>;

class HeadlessHost final : public Host {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Opens the log and the preference store in the data folder, resets the engine and loads the
    // first scene. False (with an error logged) when the first scene does not exist.
    bool Boot(const HostOptions& options) override;
    void Frame() override { Step(kFrameSeconds); }
    // One frame of `seconds` of unscaled time (the window's real clock).
    void Step(float seconds);
    // A normal quit: the game hears OnApplicationQuit and the platform saves the preferences.
    void Quit() override;
    // The application goes to the background (false: the platform saves) or comes back.
    void Focus(bool hasFocus) override;
    // The process dies here: nothing more is saved.
    void Kill() override;
    // Nothing is drawn here: always false.
    bool Screenshot(const std::string& file, std::string& error) override;

    const HostOptions& options() const { return options_; }

private:
    HostOptions options_;
};

// The user's data folder for play: $XDG_DATA_HOME/brainrots or ~/.local/share/brainrots.
std::string DefaultDataFolder();
