#pragma once
// The scenario runner: plays scenario files on the headless host.
//
// Each file runs on its own data folder. Lines before `start` set up the device and the store;
// from `start` on, the game runs in a child process of the runner, and every `restart` or `kill`
// ends that process (saving first or not) and starts the game again in a fresh one, so no static
// of the game outlives its process. The runner process itself never runs game code.
//
// Its parts: name_checks.h (the names a file uses, checked before anything runs), game_process.h
// (one file played in child processes), line_runner.h (the lines run inside one game process) and
// play_loop.cpp (`brainrots play`, the game driven by typed lines).
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/headless/host.h"

struct RunnerOptions {
    std::string dataDir;  // empty: a fresh temporary folder per file
    std::uint32_t seed = 1;
    StartOrder startOrder = StartOrder::Forward;
    std::string assetsDir;
    std::string firstScene;
    bool verbose = false;
    HostFactory makeHost;  // empty: the headless host (`--window` gives the window's)
};

// 0 when every file passes, 1 when one fails, 2 when a file cannot be read or a line not parsed.
int RunScenarioFiles(const std::vector<std::string>& files, const RunnerOptions& options);

// The game played from a terminal: boots the game at its first scene, then runs each line read
// from `in` as a scenario line (press, call, teleport, wait, expect, ...) until the input ends or
// says `quit`. Time passes only through the lines that let frames pass. Returns 0, or 1 when the
// first scene cannot be loaded.
int PlayTyped(const HostOptions& host, std::istream& in, bool prompt);
