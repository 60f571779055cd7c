/*
 * Answers device questions from one in-process block of state and records what the game asks for.
 * Setters that check their input keep the old value when they refuse it, and getters read the same
 * block, so a change shows at the next call. Opening an address means a check, then a record and a
 * log line, and only when enabled the start of a desktop program.
 */
#include "platform/device/device.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"

extern char** environ;

#ifndef BRAINROTS_VERSION
#error "the build defines BRAINROTS_VERSION (the game's version text)"
#endif

namespace {

constexpr int kDefaultQuality = 2;

struct DeviceState {
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int memoryMb = 4096;
    std::string version = BRAINROTS_VERSION;
    DeviceCulture culture;
    std::vector<std::string> openedUrls;
    bool openForReal = false;
    bool quitRequested = false;
    int quality = kDefaultQuality;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Takes an unsigned char so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and
// count as control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Only the text is folded to lower case, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// An absolute web address with a host name, in one piece (nothing that could split an argument
// or a log line).
bool IsOpenableAddress(std::string_view address) {
    for (unsigned char c : address)
        if (IsControl(c) || c == ' ') return false;
    std::size_t rest = 0;
    if (StartsWithNoCase(address, "https://")) rest = 8;
    else if (StartsWithNoCase(address, "http://")) rest = 7;
    else return false;
    const std::size_t hostEnd = address.find_first_of("/?#", rest);
    return (hostEnd == std::string_view::npos ? address.size() : hostEnd) > rest;
}

// The address as it may appear in a log line: control characters escaped.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (IsControl(c)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out;
}

void HandToDesktop(const std::string& address) {
    std::string program = "xdg-open";
    std::string arg = address;
    // argv needs writable char pointers, hence the local strings. The address is an argument of
    // its own, so no shell interprets characters such as & in it.
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        Log::Error("could not hand the address to xdg-open: " + std::string(std::strerror(rc)));
        return;
    }
    // Reaped on the side so that the frame never waits for the desktop.
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would stay a zombie for as long as this process runs.
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

// ---- Device ----

void Device::Reset() {
    // Assigned in place, so references handed out by Culture and OpenedUrls stay valid but show
    // the new contents.
    State() = DeviceState{};
    // This static lives outside the block, so it needs its own reset.
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
}

void Device::SetReachability(NetworkReachability reachability) { State().reachability = reachability; }

void Device::SetSystemMemorySize(int megabytes) {
    if (megabytes <= 0) {
        Log::Warning("device memory size must be positive, got " + std::to_string(megabytes) + " MB; kept " +
                     std::to_string(State().memoryMb) + " MB");
        return;
    }
    State().memoryMb = megabytes;
}

void Device::SetVersion(const std::string& version) { State().version = version; }

const DeviceCulture& Device::Culture() { return State().culture; }

void Device::SetCulture(const DeviceCulture& culture) {
    // Both texts are checked before anything is stored, so a culture is taken whole or not at all.
    if (culture.decimalSeparator.empty() || culture.minusSign.empty()) {
        Log::Warning("device culture needs a decimal separator and a minus sign; kept the current one");
        return;
    }
    State().culture = culture;
}

const std::vector<std::string>& Device::OpenedUrls() { return State().openedUrls; }
void Device::SetOpenUrlsForReal(bool on) { State().openForReal = on; }
bool Device::QuitRequested() { return State().quitRequested; }

// ---- what game code calls ----

NetworkReachability Application::internetReachability() { return State().reachability; }
std::string Application::version() { return State().version; }

void Application::OpenURL(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        Log::Error("refused to open address: " + Printable(address));
        return;
    }
    // Recorded before the hand-over, so the address stays listed even when xdg-open cannot be
    // started.
    State().openedUrls.push_back(address);
    Log::Info("Application.OpenURL: " + address);
    if (State().openForReal) HandToDesktop(address);
}

void Application::Quit() {
    State().quitRequested = true;
    Log::Info("Application.Quit");
}

int SystemInfo::systemMemorySize() { return State().memoryMb; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    const int count = static_cast<int>(names().size());
    // The bound follows the list in names(): with three entries, 2 is accepted and 3 is refused.
    if (level < 0 || level >= count) {
        Log::Warning("quality level " + std::to_string(level) + " does not exist (0.." + std::to_string(count - 1) +
                     "); kept " + std::to_string(State().quality));
        return;
    }
    State().quality = level;
}

int QualitySettings::GetQualityLevel() { return State().quality; }

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Low", "Medium", "High"};
    return levels;
}
