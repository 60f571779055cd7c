#pragma once
// The first scene of the build: the one the launcher opens. The game's scenes and components
// register themselves from their own files.
const char* FirstSceneName();
// A build of the program that opens another scene first (the engine's test fixtures).
void SetFirstSceneName(const char* name);
