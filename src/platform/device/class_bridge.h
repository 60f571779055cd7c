#pragma once
// The bridge to classes of the application's native side: a class is named, and its static
// methods are called without arguments; nothing is read back. The platform registers the classes
// it ships; calling a class or method that is not registered logs an error and does nothing.
#include <functional>
#include <string>

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className);
    const std::string& className() const { return className_; }
    // False (with an error line) when the class or the method is not there.
    bool CallStatic(const std::string& methodName) const;

private:
    std::string className_;
};

class ClassBridge {
public:
    static void Register(const std::string& className, const std::string& methodName, std::function<void()> fn);
    static bool Has(const std::string& className, const std::string& methodName);
};

// The application-not-responding supervisor the platform ships as "ANRSupervisor": "create" makes
// it, "start" starts a watchdog thread that logs a warning when the main thread has not finished
// a frame for `StallSeconds`, and "generateANROnMainThreadTEST" logs that a test report was asked
// for. The main thread reports each finished frame through the engine.
class AnrSupervisor {
public:
    static constexpr double StallSeconds = 5.0;
    static constexpr const char* StallWarning = "ANRSupervisor: the main thread has not finished a frame for 5 seconds";
    static constexpr const char* TestReportLine = "ANRSupervisor: a test report was asked for";

    // Whether the watchdog thread runs.
    static bool Watching();
    // Stops the watchdog (tests; process end stops it too).
    static void Stop();
    // For tests: how long a stall must last, in seconds of the steady clock.
    static void SetStallSecondsForTest(double seconds);
};
