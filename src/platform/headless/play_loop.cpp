// The interactive play loop (`brainrots play`): the game of this process, driven by typed lines.
//
// Unlike a scenario file, nothing here forks: the game boots once in this process, at its first
// scene, and each typed line runs at once as a scenario line between frames, so time passes only
// through the lines that let frames pass. Lines that would start the game again (`start`,
// `restart`, `kill`) are refused with a hint; a failing check prints what it found and the loop
// goes on. The loop ends at the end of the input, at `quit`, or when the game asks to quit.
#include <iostream>
#include <map>

#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/line_runner.h"
#include "platform/headless/runner.h"
#include "platform/headless/service_lines.h"

int PlayTyped(const HostOptions& host, std::istream& in, bool prompt) {
    const ScenarioParseResult none;
    std::map<std::string, std::string> kept;
    ScenarioDeviceState device;
    RunnerOptions options;
    LineRunner seg(none, options, kept, device);
    if (!seg.host->Boot(host)) {
        std::cout << "the first scene \"" << host.firstScene << "\" could not be loaded" << std::endl;
        return 1;
    }
    seg.host->Frame();
    std::string scene = SceneManager::ActiveSceneName();
    std::cout << "scene: " << scene << std::endl;
    std::string text;
    for (;;) {
        if (prompt) std::cout << "> " << std::flush;
        if (!std::getline(in, text)) break;
        if (text == "quit" || text == "exit") break;
        ScenarioParseResult parsed = ParseScenario("input", text);
        for (const ScenarioError& e : parsed.errors) std::cout << "  " << e.message << std::endl;
        for (const ScenarioLine& line : parsed.lines) {
            if (std::holds_alternative<StartLine>(line.command) || std::holds_alternative<RestartLine>(line.command) ||
                std::holds_alternative<KillLine>(line.command)) {
                std::cout << "  the game is running: quit and play again to start over" << std::endl;
                continue;
            }
            if (std::optional<std::string> r = RunServiceLine(line.command)) {
                if (!r->empty()) std::cout << "  " << *r << std::endl;
                continue;
            }
            seg.RunTyped(line);
        }
        if (SceneManager::ActiveSceneName() != scene) {
            scene = SceneManager::ActiveSceneName();
            std::cout << "scene: " << scene << std::endl;
        }
        if (Device::QuitRequested()) break;
    }
    seg.host->Quit();
    return 0;
}
