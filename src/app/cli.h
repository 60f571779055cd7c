#pragma once
// The command line of the game's program: `brainrots run` and `brainrots play`.
int BrainrotsMain(int argc, char** argv);
