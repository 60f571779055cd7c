#pragma once
// Device services as game code calls them (Application, SystemInfo, Screen, QualitySettings),
// over one block of state that the host sets and the tests reset (Device). Nothing here asks the
// real machine: reachability, memory and culture are what the host says they are.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
BRAINROTS_ENUM(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

// How the device writes numbers, for texts shown to the player.
struct DeviceCulture {
    std::string decimalSeparator = ".";
    std::string minusSign = "-";
};

// The host's side: what the device is, and what the game asked of it.
class Device {
public:
    // Every setting back to its default and every record emptied.
    static void Reset();

    static void SetReachability(NetworkReachability reachability);
    static void SetSystemMemorySize(int megabytes);  // refused (with a warning) when not positive
    static void SetVersion(const std::string& version);
    static const DeviceCulture& Culture();
    static void SetCulture(const DeviceCulture& culture);

    // Addresses the game opened (only accepted ones), oldest first.
    static const std::vector<std::string>& OpenedUrls();
    // Off by default: accepted addresses are only recorded. On, they also go to xdg-open.
    static void SetOpenUrlsForReal(bool on);
    static bool QuitRequested();
};

struct Application {
    static NetworkReachability internetReachability();
    static std::string version();
    // Only absolute http:// and https:// addresses without spaces or control characters; others
    // are refused with an error. Never goes through a shell.
    static void OpenURL(const std::string& address);
    // Records the request; the host decides what quitting means.
    static void Quit();
};

struct SystemInfo {
    static int systemMemorySize();  // megabytes
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

struct Screen {
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};

struct QualitySettings {
    // Levels 0 .. 2 ("Low", "Medium", "High"); others log a warning and change nothing.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int GetQualityLevel();
    static const std::vector<std::string>& names();
};
