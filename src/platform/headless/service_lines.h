#pragma once
// The scenario lines of the outside services: `remote ...` (what the remote-configuration service
// answers) and `ads ...` (the simulated ad network). What they set belongs to the outside world:
// it may be set before `start`, and it stays through `restart` and `kill` (the runner carries the
// exported state into each new process of the game).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/headless/scenario.h"

// Runs the line if it is one of these: nullopt when it is not; else "" when it passed, or what was
// found instead (`ads close` with no full-screen ad up).
std::optional<std::string> RunServiceLine(const ScenarioCommand& command);

// The services' state that the lines changed, and its return in another process.
nlohmann::json ExportServiceState();
void ImportServiceState(const nlohmann::json& state);
