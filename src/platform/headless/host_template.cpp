// What a host must provide: a template to copy when the game runs somewhere new (a phone, a web
// page). One file per host: host.cpp (headless), window/window_host.cpp (SDL2 window), and this.
//
// Contract. A host owns nothing of the game: the engine context (Engine, World::Get()) holds the
// world and every engine module, and the host only drives it through the Host interface:
//   Boot    start the game on the context: a fresh one is used as the caller left it (the
//           runner's device and service lines stay), one that has run is reset (Engine::Reset);
//           then open the data folder's files (log, preferences, analytics record, remote
//           configuration cache) and load the first scene. False, with a log line, when it fails.
//   Frame   feed what the player did since the last frame into Input/InputDevice/TouchControls
//           (never during a frame), run World::Frame(seconds) with the frame's unscaled time,
//           move the device clock by the same time, then show the result.
//   Quit    BroadcastApplicationQuit, save the preferences, close the log.
//   Focus   false: save the preferences, then BroadcastApplicationFocus(false); true: tell it back.
//   Kill    the process ends here: close the log and save nothing.
//   Screenshot  write what the player sees now as a PNG, or say why this host cannot.
// Why this seam: the game cannot tell which host runs it, so a scenario gives the same result in
// every host, and a new host adds no branch to game or engine code.
//
// The template builds with the engine (so it keeps up with the interface) and is never used.
// A real host usually holds a HeadlessHost and adds its own input, clock and drawing around it,
// as the window host does.
#include <memory>
#include <string>

#include "platform/headless/host.h"

namespace {

class TemplateHost final : public Host {
public:
    bool Boot(const HostOptions& options) override {
        // Open the platform's own services here (a window, an audio device), then:
        return engine_.Boot(options);
    }
    void Frame() override {
        // 1. Read the platform's events and feed them to the engine's input here.
        // 2. The frame, with this platform's clock (fixed steps for runs that must repeat):
        const float seconds = HeadlessHost::kFrameSeconds;
        engine_.Step(seconds);
        // 3. Draw the scene, the widgets and the simulated ads here.
    }
    void Quit() override { engine_.Quit(); }
    void Focus(bool hasFocus) override { engine_.Focus(hasFocus); }
    void Kill() override { engine_.Kill(); }
    bool Screenshot(const std::string& file, std::string& error) override {
        error = "this host draws nothing yet: " + file + " was not written";
        return false;
    }

private:
    HeadlessHost engine_;
};

}  // namespace

// Hosts are made through a HostFactory (the runner's `makeHost`); a new one adds its factory here.
HostFactory TemplateHostFactory();
HostFactory TemplateHostFactory() {
    return [] { return std::unique_ptr<Host>(new TemplateHost()); };
}
