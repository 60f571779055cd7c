#pragma once
// The clock and the delivery queue of the simulated outside services (the ad networks, the
// remote-configuration service). Their answers take unscaled time (a load's latency, an ad's
// length), and arrive on the main thread at the event step of a later frame, never inside the call
// that asked for them.
//
// The clock moves with the frames (at each frame's end: the schedule is one of the engine's
// modules) and starts over at an engine reset. Entries due in the same frame run in the order
// they were scheduled.
#include <cstdint>
#include <functional>

class SimSchedule {
public:
    // Runs `fn` once at least `seconds` of unscaled time have passed, at the event step of a later
    // frame; 0 or less (or not a number): at the next frame's event step.
    static void After(double seconds, std::function<void()> fn);
    // Unscaled seconds counted by the schedule so far.
    static double Now();
    // Entries not yet handed to the frame.
    static std::size_t Pending();
    // Drops every pending entry and sets the clock to 0 (the engine's reset).
    static void Reset();
    // The engine's, at each frame's end: the clock moves by the frame's unscaled time and what
    // fell due goes to the next frame's event step.
    static void Tick();
};
