/*
 * Looks up native static methods in a table keyed by class and method name, and runs the matching
 * function on the caller's thread. The built-in entries are registered during static
 * initialisation, and the one for "start" launches a watchdog thread. That thread compares the
 * engine's finished-frame count with the last value it saw and times a standstill by the steady
 * clock. Its stop flag is shared under a mutex, and stopping joins the thread.
 */
#include "platform/device/class_bridge.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// Built on first use, so registrations made during static initialisation find the map ready,
// whatever order the files are initialised in.
std::map<std::pair<std::string, std::string>, std::function<void()>>& Registry() {
    static std::map<std::pair<std::string, std::string>, std::function<void()>> r;
    return r;
}

// The watchdog thread: wakes every 100 ms, and warns once per stall when the count of finished
// frames has not moved for the stall time.
class Watchdog {
public:
    ~Watchdog() { Stop(); }

    void Start() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable()) return;
        stop_ = false;
        thread_ = std::thread([this] { Run(); });
    }
    void Stop() {
        {
            // The lock ends before the join: Run needs the mutex to see the flag, so joining with
            // it held would deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    }
    bool Running() {
        std::lock_guard<std::mutex> lock(mutex_);
        return thread_.joinable() && !stop_;
    }
    std::atomic<double> stallSeconds{AnrSupervisor::StallSeconds};

private:
    void Run() {
        using Clock = std::chrono::steady_clock;
        std::uint64_t seen = World::FinishedFrames().load(std::memory_order_relaxed);
        Clock::time_point since = Clock::now();
        bool warned = false;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stop_) {
            // Waiting releases the mutex for Stop and Running. An early wake costs only one extra
            // check, because the clock measures the stall, not the number of wakes.
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            if (stop_) break;
            const std::uint64_t now = World::FinishedFrames().load(std::memory_order_relaxed);
            if (now != seen) {
                seen = now;
                since = Clock::now();
                warned = false;
                continue;
            }
            // With a limit of 5 s, a count last seen moving at 12.0 s brings the warning at the
            // first wake from 17.0 s on.
            const double stalled = std::chrono::duration<double>(Clock::now() - since).count();
            if (!warned && stalled >= stallSeconds.load()) {
                warned = true;
                Log::Warning(AnrSupervisor::StallWarning);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stop_ = false;
};

Watchdog& TheWatchdog() {
    static Watchdog w;
    return w;
}

bool RegisterShipped() {
    ClassBridge::Register("ANRSupervisor", "create", [] { Log::Info("ANRSupervisor: created"); });
    ClassBridge::Register("ANRSupervisor", "start", [] { TheWatchdog().Start(); });
    ClassBridge::Register("ANRSupervisor", "generateANROnMainThreadTEST",
                          [] { Log::Info(AnrSupervisor::TestReportLine); });
    return true;
}
const bool shippedClasses = RegisterShipped();

}  // namespace

AndroidJavaClass::AndroidJavaClass(std::string className) : className_(std::move(className)) {}

bool AndroidJavaClass::CallStatic(const std::string& methodName) const {
    auto& r = Registry();
    auto it = r.find({className_, methodName});
    if (it == r.end()) {
        Log::Error("class bridge: no static method \"" + methodName + "\" on class \"" + className_ + "\"");
        return false;
    }
    it->second();
    return true;
}

void ClassBridge::Register(const std::string& className, const std::string& methodName, std::function<void()> fn) {
    // Registering the same pair again replaces the earlier function.
    Registry()[{className, methodName}] = std::move(fn);
}

bool ClassBridge::Has(const std::string& className, const std::string& methodName) {
    (void)shippedClasses;
    return Registry().count({className, methodName}) > 0;
}

bool AnrSupervisor::Watching() { return TheWatchdog().Running(); }
void AnrSupervisor::Stop() { TheWatchdog().Stop(); }
void AnrSupervisor::SetStallSecondsForTest(double seconds) { TheWatchdog().stallSeconds.store(seconds); }
