#pragma once
// The command line of the game's program: `brainrots run`, `brainrots play` and
// `brainrots dump-scene`.
int BrainrotsMain(int argc, char** argv);
