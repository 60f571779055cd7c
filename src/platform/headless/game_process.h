#pragma once
// Process handling: one scenario file, played in child processes of the runner.
//
// Each file runs on its own data folder (a fresh temporary one unless the options name one).
// From `start` on the game runs in a child process; at each `restart` or `kill` line the child
// ends (quitting with a save, or dying without one) and the next child boots the game again from
// the same data folder, so no static of the game outlives its process and a restart is as cold
// as a real one. The child hands back, through a pipe, how it ended, where it stopped, the device
// and outside-world state and the kept values; a child that dies without a report is a crash of
// the game and fails the file. The runner process itself never runs game code.
#include "platform/headless/runner.h"
#include "platform/headless/scenario.h"

// 0 when the file passes, 1 when it fails (already printed); a failed file keeps its
// temporary data folder and prints where it is.
int RunFile(const ScenarioParseResult& file, const RunnerOptions& options);
