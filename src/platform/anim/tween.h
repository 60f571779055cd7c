#pragma once
// Rotation tweens: a transform turned over time with an easing curve, once, a number of times or
// endlessly, until it ends, is killed, or its target is destroyed (a tween ends with its target,
// silently). Tweens move after the frame's LateUpdates with the scaled frame time (or unscaled,
// with SetIgnoreTimeScale), starting in the frame after the one that created them.
//
//     // spin about y forever, one turn per `duration` seconds, each turn going on from the last
//     TweenHandle spin = Tween::RotateBy(transform(), {0, 360, 0}, duration, Ease::Linear, -1,
//                                        LoopType::Incremental);
//     spin.Kill();
//
// A tween of zero length ends at once: the end rotation is set inside the call and the handle is
// already complete (an OnComplete added later runs at once). An end rotation that is not a number,
// or a missing target, logs a warning and gives a handle that does nothing.
#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
};
BRAINROTS_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
               InBack, OutBack, InOutBack, OutBounce)

// Restart: every loop from the start; Yoyo: forth and back; Incremental: each loop goes on from
// where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };
BRAINROTS_ENUM(LoopType, Restart, Yoyo, Incremental)

// The eased progress for t in 0..1 (0 at 0, 1 at 1).
float EaseValue(Ease ease, float t);

struct TweenState;

// A value handle to a running tween; default: none. Every call on a finished or none handle is
// harmless.
class TweenHandle {
public:
    TweenHandle() = default;

    // Stops it where it is; with `complete`, it jumps to its final rotation first (endless ones
    // to the end of the current loop) and runs its OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;    // still running (not complete, not killed, target alive)
    bool IsComplete() const;  // ran to its end
    int CompletedLoops() const;

    // Set-up, normally right after creation.
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless; 0 = 1
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    // Called once when it completes (not when killed or when its target dies), as long as
    // `owner` lives; owner may be null for engine code.
    TweenHandle& OnComplete(Component* owner, std::function<void()> fn);

    // The tween engine's own way to make one.
    static TweenHandle FromState(std::shared_ptr<TweenState> s);

private:
    explicit TweenHandle(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    std::shared_ptr<TweenState> state_;
};

struct Tween {
    // World rotation toward `endEuler` (degrees) along the shortest way.
    static TweenHandle Rotate(Transform* target, const Vector3& endEuler, float duration, Ease ease = Ease::OutQuad,
                              int loops = 1, LoopType loopType = LoopType::Restart);
    // The same for the local rotation.
    static TweenHandle LocalRotate(Transform* target, const Vector3& endEuler, float duration,
                                   Ease ease = Ease::OutQuad, int loops = 1, LoopType loopType = LoopType::Restart);
    // Local rotation turned further by `byEuler` (degrees, any size: 360 is one full turn) about
    // the object's own axes.
    static TweenHandle RotateBy(Transform* target, const Vector3& byEuler, float duration, Ease ease = Ease::OutQuad,
                                int loops = 1, LoopType loopType = LoopType::Restart);

    // Kills every tween of `target`; returns how many.
    static int Kill(Transform* target, bool complete = false);
    static int KillAll();
    static int ActiveCount();

    // The engine's: each frame's end moves every tween on; a reset drops them all (their targets
    // went with the world).
    static void AdvanceAll();
    static void DropAll();
};
