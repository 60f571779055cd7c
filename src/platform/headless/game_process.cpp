#include "platform/headless/game_process.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/headless/line_runner.h"

namespace {

enum class SegmentEnd { Failed, Finished, Restart, Kill, Crashed };

// Runs the game from line `first` in a child process. The child reports back through a pipe.
// `setup` lines from the file's start (those before `start`) are applied in the child first.
SegmentEnd RunChild(const ScenarioParseResult& file, const RunnerOptions& options, const std::string& dataDir,
                    std::size_t setup, std::size_t first, std::map<std::string, std::string>& kept,
                    ScenarioDeviceState& device, std::size_t& stop) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::cout << file.file << ": cannot start the game process: pipe failed" << std::endl;
        return SegmentEnd::Crashed;
    }
    std::cout.flush();
    pid_t pid = fork();
    if (pid < 0) {
        std::cout << file.file << ": cannot start the game process: fork failed" << std::endl;
        return SegmentEnd::Crashed;
    }
    if (pid == 0) {
        close(fds[0]);
        // The engine starts over here, then the device and the lines before start shape what
        // the game finds at its boot (which keeps a fresh engine as it is).
        Engine::Reset();
        device.Apply();
        HostOptions ho;
        ho.dataDir = dataDir;
        ho.assetsDir = options.assetsDir;
        ho.seed = options.seed;
        ho.startOrder = options.startOrder;
        ho.firstScene = options.firstScene;
        LineRunner seg(file, options, kept, device);
        nlohmann::json report;
        const bool setUp = seg.Setup(setup, dataDir);
        // A started game has shown its first frame: the first scene's start steps have run.
        const bool booted = setUp && seg.host->Boot(ho);
        if (booted) {
            seg.host->Frame();
            if (!device.focused) seg.host->Focus(false);  // started in the background
        }
        if (!setUp) {
            report["end"] = "failed";
        } else if (!booted) {
            std::cout << file.file << ": the first scene \"" << options.firstScene << "\" could not be loaded"
                      << std::endl;
            report["end"] = "failed";
        } else {
            bool killed = false, restarted = false;
            std::size_t at = 0;
            bool ok = seg.Run(first, at, killed, restarted);
            if (!ok) report["end"] = "failed";
            else if (killed) report["end"] = "kill";
            else if (restarted) report["end"] = "restart";
            else report["end"] = "finished";
            report["stop"] = at;
            if (restarted || (!killed && ok)) seg.host->Quit();
            else seg.host->Kill();
        }
        device.Capture();
        report["device"] = device.ToJson();
        report["kept"] = kept;
        const std::string text = report.dump();
        std::cout.flush();
        std::size_t written = 0;
        while (written < text.size()) {
            ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
    if (report.is_discarded() || !report.is_object()) {
        std::cout << file.file << ": the game process died";
        if (WIFSIGNALED(status)) std::cout << " (signal " << WTERMSIG(status) << ")";
        std::cout << std::endl;
        return SegmentEnd::Crashed;
    }
    device.FromJson(report.value("device", nlohmann::json::object()));
    kept = report.value("kept", std::map<std::string, std::string>{});
    stop = report.value("stop", file.lines.size());
    const std::string end = report.value("end", "failed");
    if (end == "finished") return SegmentEnd::Finished;
    if (end == "restart") return SegmentEnd::Restart;
    if (end == "kill") return SegmentEnd::Kill;
    return SegmentEnd::Failed;
}

}  // namespace

int RunFile(const ScenarioParseResult& file, const RunnerOptions& options) {
    std::string dataDir = options.dataDir;
    bool temporary = false;
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "brainrots-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cout << file.file << ": cannot make a data folder" << std::endl;
            return 1;
        }
        dataDir = pattern;
        temporary = true;
    }
    std::map<std::string, std::string> kept;
    ScenarioDeviceState device;
    int result = 0;
    // The lines before `start` are applied in the first game process (the file was checked to
    // hold only lines that may stand there); a file without `start` runs no game.
    std::size_t setup = 0;
    while (setup < file.lines.size() && !std::holds_alternative<StartLine>(file.lines[setup].command)) ++setup;
    for (std::size_t i = setup + 1; i <= file.lines.size();) {
        std::size_t stop = file.lines.size();
        SegmentEnd end = RunChild(file, options, dataDir, setup, i, kept, device, stop);
        setup = 0;
        if (end == SegmentEnd::Failed || end == SegmentEnd::Crashed) {
            result = 1;
            break;
        }
        if (end == SegmentEnd::Finished) break;
        // After the restart or kill line the next child starts the game again; a file that ends
        // with one starts once more, so the start itself is checked.
        i = stop + 1;
    }
    if (temporary && result == 0) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    } else if (temporary) {
        std::cout << "  data folder kept: " << dataDir << std::endl;
    }
    return result;
}
