#pragma once
// Runs a command line through the shell and keeps what it printed (standard error too) and its
// exit status: the tests of the programs themselves.
#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

inline ProgramRun RunCommand(const std::string& commandLine) {
    ProgramRun r;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
