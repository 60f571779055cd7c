/*
 * Links the awaits of a Sequence to the SequenceRun that drives it. Awaiting a wait object builds
 * a SequenceWait, and WaitAwaiter stores it in the run along with the handle that is waiting.
 * Awaiting a child sequence enters it at once within the same run, and its end passes control back
 * to the parent. An exception marks the run failed, which ends the whole chain.
 */
#include "platform/core/coroutine.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

// Id 0 stands for no sequence and is answered without asking the World.
bool Coroutine::IsRunning() const { return id_ != 0 && World::Get().IsSequenceRunning(id_); }

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    SequenceRun* run = p.run;
    // After a failure the parent is not resumed: the run is marked finished although outer
    // sequences are still suspended.
    if (p.parent && run && !run->failed) {
        run->leaf = p.parent;
        return p.parent;
    }
    if (run) run->finished = true;
    // Resuming the no-op handle returns control to whoever resumed the sequence.
    return std::noop_coroutine();
}

void Sequence::WaitAwaiter::await_suspend(Handle h) noexcept {
    SequenceRun* run = h.promise().run;
    if (!run) return;
    run->wait = std::move(wait);
    // Set after the move, which overwrites the whole wait, and so holds the frame in which the
    // sequence suspended.
    run->wait.frameSet = World::Get().frameIndex();
    run->leaf = h;
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& cp = child->handle_.promise();
    // The child must know its parent and run before it starts, since its own waits and its end use
    // both. Returning its handle runs it right away, with no frame in between.
    cp.parent = parent;
    cp.run = parent.promise().run;
    if (cp.run) cp.run->leaf = child->handle_;
    return child->handle_;
}

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrows the exception being handled to read its text; a type not derived from
        // std::exception keeps "unknown error".
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = "?";
    if (run) {
        if (Component* c = run->owner.get()) owner = c->componentType().name + " on '" + c->gameObject()->name + "'";
        run->failed = true;
    }
    Log::Error("sequence of " + owner + " failed: " + what);
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitForSeconds w) {
    SequenceWait s;
    s.kind = SequenceWait::Kind::ScaledTime;
    // Stored as a moment, not a duration: a wait of 2 s begun at time 12.5 is kept as 14.5.
    s.until = static_cast<double>(Time::time) + w.seconds;
    return WaitAwaiter{std::move(s)};
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitForSecondsRealtime w) {
    SequenceWait s;
    s.kind = SequenceWait::Kind::RealTime;
    s.until = static_cast<double>(Time::realtimeSinceStartup) + w.seconds;
    return WaitAwaiter{std::move(s)};
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(NextFrame) { return WaitAwaiter{SequenceWait{}}; }

Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitUntil w) {
    SequenceWait s;
    s.kind = SequenceWait::Kind::Until;
    s.predicate = std::move(w.predicate);
    return WaitAwaiter{std::move(s)};
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(WaitWhile w) {
    SequenceWait s;
    s.kind = SequenceWait::Kind::Until;
    auto pred = std::move(w.predicate);
    // Waiting while a condition holds is waiting until it fails, so the Until kind serves both.
    s.predicate = [pred] { return !pred(); };
    return WaitAwaiter{std::move(s)};
}

Sequence::WaitAwaiter Sequence::promise_type::await_transform(const Coroutine& c) {
    SequenceWait s;
    s.kind = SequenceWait::Kind::OtherSequence;
    s.other = c.id();
    // A run waiting for its own end would never go on, so this wait is turned into one for the
    // next frame.
    if (run && c.id() == run->id) {
        Log::Error("a sequence cannot wait for itself; it goes on next frame");
        s.kind = SequenceWait::Kind::NextFrame;
    }
    return WaitAwaiter{std::move(s)};
}
