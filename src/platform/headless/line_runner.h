#pragma once
// Line execution: runs scenario lines against the game of this process.
//
// A `LineRunner` lives inside one game process (see game_process.h): it owns the host, runs the
// file's lines one by one between frames, and prints a failing line under FILE:LINE with what was
// expected and what was found. A line that may wait (`within`) lets frames pass until it holds.
// Nothing here forks or restarts: a `restart` or `kill` line only stops the run and says which,
// so that the process handling can end this process and start the game again in a fresh one.
// What must outlive the process (the device, the outside services, the kept values) is written
// into the `ScenarioDeviceState` and the kept map the runner was given, never into a static.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/device.h"
#include "platform/headless/host.h"
#include "platform/headless/runner.h"
#include "platform/headless/scenario.h"
#include "platform/headless/service_lines.h"
#include "platform/ui/ui.h"

// What belongs to the device and the outside world: it stays through restart and kill.
struct ScenarioDeviceState {
    int reachability = static_cast<int>(NetworkReachability::ReachableViaLocalAreaNetwork);
    std::optional<std::int64_t> clockMicros;  // the device's local clock, once set
    int memoryMb = 4096;
    bool focused = true;                             // the application in the foreground
    nlohmann::json services = ExportServiceState();  // the remote service and the ad network

    nlohmann::json ToJson() const;
    void FromJson(const nlohmann::json& j);
    void Apply() const;  // onto this process's device, before the game boots
    void Capture();      // from this process's device, before the process ends
};

class LineRunner {
public:
    // A failing line: what to print under FILE:LINE.
    struct Outcome {
        bool ok = true;
        std::string expected;
        std::string found;
        static Outcome Pass() { return {}; }
        static Outcome Fail(std::string expected, std::string found) {
            return {false, std::move(expected), std::move(found)};
        }
    };

    LineRunner(const ScenarioParseResult& file, const RunnerOptions& options, std::map<std::string, std::string>& kept,
               ScenarioDeviceState& device);

    // Runs lines from `first` until a restart or kill line (returned in `stop`) or the end.
    // Returns false on a failure, already printed.
    bool Run(std::size_t first, std::size_t& stop, bool& killed, bool& restarted);

    // Applies the file's first `count` lines (those before `start`: the device, the outside
    // services and the store) in this process before the game boots, so that they shape what it
    // finds at its start and reach no other file. False on a failure, already printed.
    bool Setup(std::size_t count, const std::string& dataDir);

    // Runs one line typed by the player (`brainrots play`); prints what did not hold.
    bool RunTyped(const ScenarioLine& line);

    std::unique_ptr<Host> host;

private:
    struct Marks {
        std::size_t log = 0, events = 0, reports = 0, plays = 0, urls = 0;
    };
    struct Candidate {
        Button* button;
        ButtonAction action;
    };

    bool Report(const ScenarioLine& line, const Outcome& out);
    void Frames(int n);
    Outcome Execute(const ScenarioLine& line);

    // values
    std::optional<std::string> OperandText(const ScenarioOperand& op, std::string& error);
    Outcome CompareValue(const std::string& found, bool foundNumeric, const ScenarioCheckValue& want);
    Outcome Times(int n, std::optional<int> times, bool negated, const std::string& what);
    bool ParamsMatch(const std::vector<ScenarioParam>& want,
                     const std::function<std::optional<std::pair<std::string, bool>>(const std::string&)>& lookup);

    // the lines
    Outcome NotYet(const ScenarioLine& line);
    Outcome Check(const ScenarioLine& line);
    Outcome ExpectPref(const ExpectPrefLine& l);

    // buttons and calls
    std::vector<Candidate> PressableButtons();
    Outcome Press(const PressLine& l);
    Outcome PressField(const PressFieldLine& l);
    Outcome Call(const CallLine& l);

    const ScenarioParseResult& file_;
    const RunnerOptions& options_;
    std::map<std::string, std::string>& kept_;
    ScenarioDeviceState& device_;
    Marks marks_;
};
