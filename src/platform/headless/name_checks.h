#pragma once
// Name checks: the names a scenario file uses, looked up before any line runs.
//
// A slip in a type, method or field name ("CoinsTxt") would otherwise surface only when the
// game reaches that line, minutes into a play-through, or worse as a check that passes against
// none. So every file is checked whole against the registered components first: each unknown
// name is an error of its line with the nearest known names, and a file with errors runs nothing.
// Lines that need the running game but stand before `start` are refused here too.
#include "platform/headless/scenario.h"

// Adds an error to `file` for each unknown name and each line out of place; sorted by line.
void ValidateNames(ScenarioParseResult& file);
