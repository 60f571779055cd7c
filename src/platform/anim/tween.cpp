/*
 * Turns transforms over time. Each starting call captures the current rotation and the wanted turn
 * in a state shared by the returned handle and a process-wide list, so a handle can still be
 * queried after the list lets go. AdvanceAll steps each live tween from the frame after its start:
 * Step counts off whole loops, then either settles the final pose and runs the callback or applies
 * the eased part of the current loop. Ended tweens stay listed until AdvanceAll sweeps them out.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

// The pose is always `from` multiplied by Turn(e). Restart and Yoyo never change `from`, so
// rounding does not build up over their loops; Incremental moves it on at each loop end.
struct TweenState {
    Ref<Transform> target;
    bool local = true;
    bool byAxes = false;          // RotateBy: turned by Euler angles; else the shortest way to an end
    Quaternion from{1, 0, 0, 0};  // the rotation at the start of the current loop
    Quaternion rel{1, 0, 0, 0};   // one loop's turn, for the shortest-way kinds
    Vector3 byEuler{0, 0, 0};
    // Above 0 for every listed tween, which lets Step divide by it.
    float duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    float elapsed = 0;  // within the current loop
    int completedLoops = 0;
    bool complete = false;
    bool killed = false;
    std::uint64_t createdFrame = 0;
    Ref<Component> owner;
    // Tells a callback that never had an owner from one whose owner is gone; both leave `owner`
    // empty.
    bool owned = false;
    std::function<void()> onComplete;

    // Scaling the angles keeps a full turn a full turn, with half of it at e = 0.5. As a
    // quaternion a full turn equals no turn, so slerp would not move. The Back eases pass values
    // below 0 or above 1, which overshoot the ends.
    Quaternion Turn(float e) const {
        if (byAxes) return QuaternionFromEuler(byEuler * e);
        return glm::slerp(Quaternion(1, 0, 0, 0), rel, e);
    }
    void Apply(float e) {
        Transform* t = target.get();
        if (!t) return;
        const Quaternion q = glm::normalize(from * Turn(e));
        if (local) t->set_localRotation(q);
        else t->set_rotation(q);
    }
    // A destroyed target ends the tween without completing it, so its callback does not run.
    bool Alive() const { return !complete && !killed && target; }
};

namespace {

std::vector<std::shared_ptr<TweenState>>& Tweens() {
    static std::vector<std::shared_ptr<TweenState>> list;
    return list;
}

void RunComplete(TweenState& s) {
    // A callback whose owner has been destroyed is skipped.
    if (!s.onComplete || (s.owned && !s.owner)) return;
    // Taken out before the call so that it runs at most once, even if the callback reaches this
    // tween again. A moved-from std::function has no specified content, hence the explicit null.
    auto fn = std::move(s.onComplete);
    s.onComplete = nullptr;
    // An exception is logged here so that the remaining tweens of the frame still get their step.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("a tween's OnComplete failed: ") + e.what());
    }
}

// The rotation after the last loop, once `completedLoops` loops are done.
void ApplyFinal(TweenState& s) {
    // The ease is left out because every curve gives exactly 0 and 1 at its ends. A Yoyo of 2
    // loops ends back at the start, one of 3 at the far end.
    if (s.loopType == LoopType::Incremental) s.Apply(0.0f);  // `from` has moved on to the end already
    else if (s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 0) s.Apply(0.0f);
    else s.Apply(1.0f);
}

void EndLoop(TweenState& s) {
    ++s.completedLoops;
    // The next loop starts where this one ended: with a quarter turn per loop, `from` is half a
    // turn along after two loops.
    if (s.loopType == LoopType::Incremental) s.from = glm::normalize(s.from * s.Turn(1.0f));
}

// The pose and the flag are set before the callback, so the callback sees the target at its end,
// and a Kill from inside it does nothing.
void Finish(TweenState& s) {
    ApplyFinal(s);
    s.complete = true;
    RunComplete(s);
}

void Step(TweenState& s, float dt) {
    s.elapsed += std::max(dt, 0.0f);
    // Whole loops that fit in this step; a very short tween cannot spin here for long.
    for (int guard = 0; s.elapsed >= s.duration && guard < 10000; ++guard) {
        // The remainder carries into the next loop, so no time is lost: with duration 0.5, elapsed
        // 0.4 and a step of 0.3, one loop ends and 0.2 is left, giving t = 0.4.
        s.elapsed -= s.duration;
        EndLoop(s);
        if (s.loops >= 0 && s.completedLoops >= s.loops) {
            Finish(s);
            return;
        }
    }
    // True only when the guard ran out; the remaining whole loops are dropped uncounted so that t
    // stays below 1.
    if (s.elapsed >= s.duration) s.elapsed = std::fmod(s.elapsed, s.duration);
    float t = s.elapsed / s.duration;
    // Flipped before easing, so the way back retraces the same curve: with OutQuad, a quarter of
    // the way back gives t = 0.75 and a value of 0.9375.
    if (s.loopType == LoopType::Yoyo && s.completedLoops % 2 == 1) t = 1.0f - t;
    s.Apply(EaseValue(s.ease, t));
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TweenHandle Refused(const std::string& why) {
    Log::Warning("Tween: " + why + "; no tween was started");
    // Handle methods accept an empty handle, so calls chained onto a refused tween do nothing.
    return {};
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0)) return 0.0f;
    if (t >= 1) return 1.0f;
    constexpr float pi = 3.14159265358979f;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OutSine: return std::sin(t * pi / 2.0f);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        // Dips below 0 before rising: at t = 0.5 it gives about -0.088. c3 is c1 + 1 so that the
        // curve reaches 1 at t = 1.
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        case Ease::OutBounce: {
            // Four parabolas that meet at 1. Each later branch shifts t to the middle of its arc
            // and adds that arc's lowest value: the second spans 1/d1 to 2/d1, is centred on
            // 1.5/d1 and dips to 0.75.
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1.0f / d1) return n1 * t * t;
            if (t < 2.0f / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

// ---- handles ----

void TweenHandle::Kill(bool complete) {
    if (!state_ || !state_->Alive()) return;
    TweenState& s = *state_;
    if (complete) {
        // An endless tween has no last loop, so it completes at the end of the current one; for a
        // Yoyo on its way back, that is the start pose.
        if (s.loops < 0) {
            EndLoop(s);  // the end of the current loop
            ApplyFinal(s);
            s.complete = true;
            RunComplete(s);
        } else {
            while (s.completedLoops < s.loops) EndLoop(s);
            // The remaining loops are ended one by one first so that Incremental adds up every
            // turn: with 3 loops and 1 done, `from` moves on twice more.
            Finish(s);
        }
    }
    s.killed = true;
}

bool TweenHandle::IsActive() const { return state_ && state_->Alive(); }
bool TweenHandle::IsComplete() const { return state_ && state_->complete; }
int TweenHandle::CompletedLoops() const { return state_ ? state_->completedLoops : 0; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (state_ && state_->Alive()) {
        // Any negative count means endless and 0 becomes 1. A count already passed ends the tween
        // with its current loop: after 4 loops, asking for 2 stops it at the fifth.
        state_->loops = loops < 0 ? -1 : std::max(loops, 1);
        state_->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (state_) state_->ignoreTimeScale = ignore;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Component* owner, std::function<void()> fn) {
    // An empty function leaves an earlier callback in place; a non-empty one replaces it.
    if (!state_ || !fn) return *this;
    state_->owner = owner;
    state_->owned = owner != nullptr;
    state_->onComplete = std::move(fn);
    if (state_->complete) RunComplete(*state_);  // it already ended: it ended at once
    return *this;
}

// ---- starting ----

namespace {

TweenHandle Start(std::shared_ptr<TweenState> s, float duration, Ease ease, int loops, LoopType loopType) {
    s->ease = ease;
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = loopType;
    // Also catches negative and NaN durations. Such a tween never enters the list, so AdvanceAll
    // does not see it, and its callback runs when OnComplete attaches it.
    if (!(duration > 0)) {
        if (std::isnan(duration)) Log::Warning("Tween: a duration that is not a number ends the tween at once");
        // Zero length: at the end now, whatever the loops.
        s->loops = 1;
        s->loopType = LoopType::Restart;
        s->duration = 0;
        s->completedLoops = 1;
        s->Apply(1.0f);
        s->complete = true;
        return TweenHandle::FromState(std::move(s));
    }
    s->duration = duration;
    s->createdFrame = World::Get().frameIndex();
    Tweens().push_back(s);
    return TweenHandle::FromState(std::move(s));
}

}  // namespace

TweenHandle TweenHandle::FromState(std::shared_ptr<TweenState> s) { return TweenHandle(std::move(s)); }

TweenHandle Tween::Rotate(Transform* target, const Vector3& endEuler, float duration, Ease ease, int loops,
                          LoopType loopType) {
    if (!target) return Refused("Rotate has no target");
    if (!Finite(endEuler)) return Refused("Rotate got an end rotation that is not a number");
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->local = false;
    s->from = target->rotation();
    // The turn is relative to the start, so `from * rel` is exactly the wanted end at e = 1.
    s->rel = glm::normalize(glm::inverse(s->from) * QuaternionFromEuler(endEuler));
    return Start(std::move(s), duration, ease, loops, loopType);
}

TweenHandle Tween::LocalRotate(Transform* target, const Vector3& endEuler, float duration, Ease ease, int loops,
                               LoopType loopType) {
    if (!target) return Refused("LocalRotate has no target");
    if (!Finite(endEuler)) return Refused("LocalRotate got an end rotation that is not a number");
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->local = true;
    s->from = target->localRotation();
    s->rel = glm::normalize(glm::inverse(s->from) * QuaternionFromEuler(endEuler));
    return Start(std::move(s), duration, ease, loops, loopType);
}

TweenHandle Tween::RotateBy(Transform* target, const Vector3& byEuler, float duration, Ease ease, int loops,
                            LoopType loopType) {
    if (!target) return Refused("RotateBy has no target");
    if (!Finite(byEuler)) return Refused("RotateBy got a rotation that is not a number");
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->local = true;
    // No end rotation is computed; Turn scales `byEuler` instead and leaves `rel` unused.
    s->byAxes = true;
    s->from = target->localRotation();
    s->byEuler = byEuler;
    return Start(std::move(s), duration, ease, loops, loopType);
}

int Tween::Kill(Transform* target, bool complete) {
    int n = 0;
    // Walks a copy, because completing a tween runs callbacks that may start others and grow the
    // list.
    const auto now = Tweens();
    for (const auto& s : now) {
        // Checked at each entry since an earlier callback may have killed it. A null target
        // matches nothing, as a live tween always has one.
        if (!s->Alive() || s->target.get() != target) continue;
        TweenHandle::FromState(s).Kill(complete);
        ++n;
    }
    return n;
}

void Tween::AdvanceAll() {
    const std::uint64_t frame = World::Get().frameIndex();
    const float scaled = Time::deltaTime;
    const float unscaled = Time::unscaledDeltaTime;
    // Endless tweens never complete while they move, so no OnComplete can run in this walk and
    // nothing can change the list under it: those are walked in place.
    auto& all = Tweens();
    // Also true for an empty list, which returns here without copying anything.
    if (std::all_of(all.begin(), all.end(), [](const std::shared_ptr<TweenState>& s) { return s->loops < 0; })) {
        for (const auto& s : all) {
            if (!s->Alive() || s->createdFrame == frame) continue;
            Step(*s, s->ignoreTimeScale ? unscaled : scaled);
        }
        std::erase_if(all, [](const std::shared_ptr<TweenState>& s) { return !s->Alive(); });
        return;
    }
    // A tween started by another's OnComplete waits for the next frame like any new one. The
    // frame's list is copied into a kept buffer (no allocation a frame); a call from within a
    // tween's OnComplete takes a buffer of its own.
    static std::vector<std::shared_ptr<TweenState>> kept;
    static bool keptInUse = false;
    std::vector<std::shared_ptr<TweenState>> own;
    const bool useKept = !keptInUse;
    std::vector<std::shared_ptr<TweenState>>& now = useKept ? kept : own;
    now.assign(Tweens().begin(), Tweens().end());
    if (useKept) keptInUse = true;
    // A destructor does this so that the buffer is freed for reuse even when a step throws.
    // Clearing gives up the shared ownership of ended tweens but keeps the capacity.
    struct Release {
        std::vector<std::shared_ptr<TweenState>>& list;
        bool kept;
        ~Release() {
            list.clear();
            if (kept) keptInUse = false;
        }
    } release{now, useKept};
    for (const auto& s : now) {
        if (!s->Alive() || s->createdFrame == frame) continue;
        Step(*s, s->ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    // Sweeps the real list, not the copy, so tweens started by callbacks during the walk remain
    // for the next frame.
    std::erase_if(Tweens(), [](const std::shared_ptr<TweenState>& s) { return !s->Alive(); });
}

// Empties the list without marking the tweens killed or running callbacks.
void Tween::DropAll() { Tweens().clear(); }

// Leaves targets in their current pose and runs no callbacks. The tweens are only marked, so the
// list keeps its size until the next sweep.
int Tween::KillAll() {
    int n = 0;
    for (const auto& s : Tweens()) {
        if (!s->Alive()) continue;
        s->killed = true;
        ++n;
    }
    return n;
}

// Counts live tweens instead of taking the list's size, which can include ended ones.
int Tween::ActiveCount() {
    int n = 0;
    for (const auto& s : Tweens())
        if (s->Alive()) ++n;
    return n;
}
