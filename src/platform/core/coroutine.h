#pragma once
// Timed sequences as C++20 coroutines.
//
//     Sequence Spash::LoadScene() {
//         co_await WaitForSeconds{8};
//         SceneManager::LoadScene("MainMenu");
//     }
//     StartCoroutine(LoadScene());
//
// StartCoroutine runs the body at once up to its first wait. Waits resume in the sequence step of
// a later frame (after Update): WaitForSeconds counts scaled game time (it stands still at time
// scale 0; a wait of 0 or less resumes next frame), WaitForSecondsRealtime unscaled time,
// NextFrame the next frame, WaitUntil checks its predicate once a frame. `co_await Child()` runs a
// nested sequence and resumes when it ends; `co_await handle` waits for a started one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/reflect.h"

struct SequenceRun;  // the engine's record of one started sequence

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
// GCC 12 destroys a lambda temporary written inside a co_await expression twice when the lambda
// holds captures with destructors (a shared_ptr, a Ref, a string). So a predicate written in place
// may capture only plain values and `this`; anything else is named first as a std::function:
//     std::function<bool()> ready = [init] { return init->IsCompleted(); };
//     co_await WaitUntil{ready};
// The check below turns the dangerous form into a compile error.
template <class F>
concept SafeWaitPredicate = std::is_trivially_destructible_v<F> || std::is_same_v<F, std::function<bool()>>;

struct WaitUntil {
    template <class F>
        requires SafeWaitPredicate<std::decay_t<F>> WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
        std::function<bool()> predicate;
};
struct WaitWhile {
    template <class F>
        requires SafeWaitPredicate<std::decay_t<F>> WaitWhile(F&& f) : predicate(std::forward<F>(f)) {}
        std::function<bool()> predicate;
};

// A handle to a started sequence; stays valid (and harmless) after the sequence ended.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    bool IsRunning() const;
    friend bool operator==(const Coroutine&, const Coroutine&) = default;

private:
    std::uint64_t id_ = 0;
};

// What a suspended sequence is waiting for.
struct SequenceWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Until, OtherSequence } kind = Kind::NextFrame;
    double until = 0;  // for time waits
    std::uint64_t frameSet = 0;
    std::function<bool()> predicate;
    std::uint64_t other = 0;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        SequenceWait wait;
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct ChildAwaiter {
        Sequence* child;
        bool await_ready() noexcept { return !child->handle_ || child->handle_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceRun* run = nullptr;      // set when started
        std::coroutine_handle<> parent;  // the sequence that awaits this one, if nested

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        WaitAwaiter await_transform(const Coroutine& c);
        ChildAwaiter await_transform(Sequence&& child) { return ChildAwaiter{&child}; }
        ChildAwaiter await_transform(Sequence& child) { return ChildAwaiter{&child}; }
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A sequence handle held in a field reads `running` while the sequence runs, else `none`.
template <>
struct FieldOpsFor<Coroutine> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Handle, .typeName = "sequence", .toText = [](const void* f) {
                return std::string(static_cast<const Coroutine*>(f)->IsRunning() ? "running" : "none");
            }};
        return o;
    }
};
