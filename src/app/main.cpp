/*
 * Passes the process arguments on and returns BrainrotsMain's exit code.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return BrainrotsMain(argc, argv); }
