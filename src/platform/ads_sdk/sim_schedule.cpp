#include "platform/ads_sdk/sim_schedule.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/world.h"

namespace {

struct Entry {
    double due;
    std::uint64_t order;
    std::function<void()> fn;
};

struct State {
    double now = 0;
    std::uint64_t order = 0;
    std::vector<Entry> entries;
};

State& S() {
    static State s;
    return s;
}

// Frames run at float steps (1/60 s is not exact): a due time this close counts as reached.
constexpr double kSlack = 1e-6;

}  // namespace

void SimSchedule::Tick() {
    State& s = S();
    const float dt = Time::unscaledDeltaTime;
    if (std::isfinite(dt) && dt > 0) s.now += dt;
    std::vector<Entry> due;
    auto split = std::stable_partition(s.entries.begin(), s.entries.end(),
                                       [&](const Entry& e) { return e.due > s.now + kSlack; });
    std::move(split, s.entries.end(), std::back_inserter(due));
    s.entries.erase(split, s.entries.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Entry& e : due) World::Get().Post(std::move(e.fn));
}

void SimSchedule::After(double seconds, std::function<void()> fn) {
    if (!fn) return;
    // Due at once: straight to the next frame. No waiting entry is ever due before the clock's
    // next tick, so this keeps the order of entries due together.
    if (!std::isfinite(seconds) || seconds <= 0) {
        World::Get().Post(std::move(fn));
        return;
    }
    State& s = S();
    s.entries.push_back({s.now + seconds, ++s.order, std::move(fn)});
}

double SimSchedule::Now() { return S().now; }

std::size_t SimSchedule::Pending() { return S().entries.size(); }

void SimSchedule::Reset() { S() = State{}; }
