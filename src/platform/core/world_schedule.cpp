// Scheduling: delayed calls by name (Invoke, InvokeRepeating) and timed sequences (coroutines).
//
// Contract: a delayed call's method is found in its class's table when it is scheduled (an unknown
// name is an error then, not at the call); due calls run after Update in the order they fall due,
// then the order they were scheduled, each at most once per frame; a repeat rate that is not above
// zero runs once. Sequences resume after the delayed calls in the order they started, never in
// the frame their wait began, and stop with their owner's deactivation or destruction. Why one
// place for both: they are the two ways game code asks for "later", and they share the frame's
// clock and its rule that nothing scheduled in a frame can make that frame spin.
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/log.h"

// ---- delayed calls ----

void World::ScheduleInvoke(Component* c, const std::string& method, float delay, float rate, bool repeating) {
    const MethodInfo* call = ReflectionOf(*c).findMethod(method);
    if (!call) {
        Log::Error("Trying to Invoke method: " + c->componentType().name + "." + method + " couldn't be called.");
        return;
    }
    if (repeating && !(rate > 0)) {
        Log::Error("InvokeRepeating of " + c->componentType().name + "." + method +
                   " needs a repeat rate above 0; it runs once and does not repeat");
        repeating = false;
    }
    invokes_.push_back({Ref<Component>(c), method, call, static_cast<double>(Time::time) + std::max(0.0f, delay), rate,
                        repeating, ++invokeCounter_});
}

void World::CancelInvokes(Component* c, const std::string* method) {
    for (auto& e : invokes_)
        if (e.target.get() == c && (!method || e.method == *method)) e.cancelled = true;
}

bool World::HasInvokes(const Component* c, const std::string* method) const {
    for (auto& e : invokes_)
        if (!e.cancelled && e.target.get() == c && (!method || e.method == *method)) return true;
    return false;
}

void World::RunInvokes() {
    const double now = Time::time;
    // The frame's lists are kept between frames (taken out while in use, so that a call that
    // somehow runs a frame of its own gets lists of its own).
    std::vector<std::size_t> due = std::move(invokeDue_);
    due.clear();
    for (std::size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
    if (!due.empty()) CallDue(due);
    invokeDue_ = std::move(due);
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled || !e.target; }),
        invokes_.end());
}

// The due calls (indices into invokes_) in the order they fall due, then were scheduled.
void World::CallDue(std::vector<std::size_t>& due) {
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
        return invokes_[a].order < invokes_[b].order;
    });
    // Copy out what to call: a call may schedule or cancel others.
    std::vector<InvokeCall> calls = std::move(invokeCalls_);
    calls.clear();
    for (std::size_t i : due) {
        InvokeEntry& e = invokes_[i];
        calls.push_back({e.target, e.call, e.order});
        if (e.repeating) e.due += e.rate;  // at most one call per entry per frame
        else e.cancelled = true;
    }
    for (auto& call : calls) {
        Component* c = call.target.get();
        if (!c) continue;
        // Cancelled by an earlier call of this frame?
        bool live = false;
        for (auto& e : invokes_)
            if (e.order == call.order) live = !e.cancelled || !e.repeating;
        if (!live) continue;
        const MethodInfo* m = call.m;  // found by the scheduled name: its name is that name
        SafeCall(c, m->name.c_str(), [&] {
            std::string err;
            if (!m->invoke(c, {}, &err))
                Log::Error("Trying to Invoke method: " + c->componentType().name + "." + m->name +
                           " couldn't be called: " + err);
        });
    }
    calls.clear();
    invokeCalls_ = std::move(calls);
}

// ---- sequences ----

Coroutine World::StartSequence(Component* owner, Sequence sequence) {
    if (!owner || !owner->gameObject_) return {};
    if (!owner->gameObject_->activeInHierarchy_) {
        Log::Error("Coroutine couldn't be started because the the game object '" + owner->gameObject_->name +
                   "' is inactive!");
        return {};
    }
    if (sequence.done()) return {};
    auto run = std::make_unique<SequenceRun>();
    run->id = ++runCounter_;
    run->owner = owner;
    run->ownerObject = owner->gameObject_;
    run->root = std::move(sequence);
    run->root.handle().promise().run = run.get();
    run->leaf = run->root.handle();
    SequenceRun* raw = run.get();
    runs_.push_back(std::move(run));
    ResumeRun(raw);
    Coroutine handle(raw->id);
    CleanupRuns();
    return handle;
}

void World::ResumeRun(SequenceRun* run) {
    SequenceRun* previous = currentRun_;
    currentRun_ = run;
    run->running = true;
    run->leaf.resume();
    run->running = false;
    currentRun_ = previous;
}

void World::StopSequence(const Coroutine& c) {
    for (auto& run : runs_)
        if (run->id == c.id()) run->stopRequested = true;
    CleanupRuns();
}

void World::StopSequencesOf(const Component* owner) {
    bool any = false;
    for (auto& run : runs_)
        if (run->owner.get() == owner || (!run->owner && run->ownerObject == owner->gameObject())) {
            run->stopRequested = true;
            any = true;
        }
    if (any) CleanupRuns();
}

bool World::IsSequenceRunning(std::uint64_t id) const {
    for (auto& run : runs_)
        if (run->id == id) return !run->finished && !run->stopRequested;
    return false;
}

void World::CleanupRuns() {
    // A run that is executing right now is destroyed after it suspends, never from inside itself.
    for (std::size_t i = 0; i < runs_.size();) {
        SequenceRun* run = runs_[i].get();
        if ((run->finished || run->stopRequested || !run->owner) && !run->running) {
            std::unique_ptr<SequenceRun> dead = std::move(runs_[i]);
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
            dead->root = Sequence();
        } else {
            ++i;
        }
    }
}

bool World::WaitSatisfied(const SequenceRun& run) const {
    const SequenceWait& w = run.wait;
    if (frameIndex_ <= w.frameSet) return false;  // never in the frame the wait began
    switch (w.kind) {
        case SequenceWait::Kind::NextFrame: return true;
        case SequenceWait::Kind::ScaledTime: return Time::time >= w.until;
        case SequenceWait::Kind::RealTime: return Time::realtimeSinceStartup >= w.until;
        case SequenceWait::Kind::Until: return w.predicate && w.predicate();
        case SequenceWait::Kind::OtherSequence: {
            // Waiting in a ring (a waits for b, b for a) never ends; each frame checks once.
            return !IsSequenceRunning(w.other);
        }
    }
    return true;
}

void World::RunSequences() {
    // Kept between frames (taken out while in use, as RunInvokes does).
    std::vector<std::uint64_t> ids = std::move(sequenceIds_);
    ids.clear();
    for (auto& run : runs_) ids.push_back(run->id);
    std::size_t next = 0;  // where the next id mostly stands: just after the last one
    for (std::uint64_t id : ids) {
        // Runs stay in the order they started (ids rise), whatever ends in between.
        SequenceRun* run = nullptr;
        if (next < runs_.size() && runs_[next]->id == id) {
            run = runs_[next].get();
        } else {
            auto at = std::lower_bound(
                runs_.begin(), runs_.end(), id,
                [](const std::unique_ptr<SequenceRun>& r, std::uint64_t v) { return r->id < v; });
            next = static_cast<std::size_t>(at - runs_.begin());
            if (at != runs_.end() && (*at)->id == id) run = at->get();
        }
        if (run) ++next;
        // The next run's record is on its way while this one resumes.
        if (next < runs_.size()) __builtin_prefetch(runs_[next].get());
        if (!run || run->finished || run->stopRequested || !run->owner) continue;
        bool ready = false;
        Component* owner = run->owner.get();
        SafeCall(owner, "a sequence's wait", [&] { ready = WaitSatisfied(*run); });
        if (ready) ResumeRun(run);
    }
    sequenceIds_ = std::move(ids);
    CleanupRuns();
}
