/*
 * Turns one input record per frame into capsule motion, body rotation and animator values, and
 * places an orbiting camera. Update reads the input, turns the camera, settles jump and gravity
 * from the ground state, eases speed and heading, then makes a single capsule Move and reports to
 * the animator. FollowCamera takes its angles from AddLook during that Update and places itself in
 * LateUpdate. Speed, yaw, vertical velocity and the two timeouts carry over between frames.
 */
#include "platform/controller/third_person_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"

BRAINROTS_REGISTER_COMPONENT(ThirdPersonController)
BRAINROTS_REGISTER_COMPONENT(FollowCamera)

namespace {
bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
std::string ObjectName(const Component* c) { return c->gameObject() ? c->gameObject()->name : c->name; }
}  // namespace

// ---- smoothing ----

float DeltaAngle(float from, float to) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 350 to 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // A zero, negative or NaN step changes neither the value nor `velocity`.
    if (!(dt > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // The closed form of a critically damped spring, approximated to the third order.
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    // From 0 toward 90 at rest, with smoothTime 0.12 and dt 0.016: x is 0.267, decay 0.766 and
    // temp -24, so the result is about 2.7 and the new velocity about 306.
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // The target is moved to within half a turn of `current`, so the result may leave 0..360: from
    // 350 toward 10 it aims at 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

// ---- follow camera ----

void FollowCamera::AddLook(const Vector2& look, float dt) {
    if (!Finite(look) || !(dt >= 0)) return;
    yaw = std::fmod(yaw + look.x * lookSpeed * dt, 360.0f);
    pitch = std::clamp(pitch + look.y * lookSpeed * dt, BottomClamp, TopClamp);
}

void FollowCamera::LateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    pitch = std::clamp(pitch, BottomClamp, TopClamp);
    // The rotation is rebuilt only when an angle changed, and `turned_` forces the first build;
    // the position below is set every frame because the target moves.
    if (!(turned_ && SameBits(pitch, turnedPitch_) && SameBits(yaw, turnedYaw_))) {
        turned_ = true;
        turnedPitch_ = pitch;
        turnedYaw_ = yaw;
        turn_ = QuaternionFromEuler({pitch, yaw, 0.0f});
        turnedForward_ = turn_ * Axes::forward;
    }
    const Vector3 focus = t->position() + targetOffset;
    transform()->set_position(focus - turnedForward_ * distance);
    transform()->set_rotation(turn_);
}

// ---- the controller ----

void ThirdPersonController::WarnOnce(bool& flag, const std::string& text) {
    if (flag) return;
    flag = true;
    Log::Warning("ThirdPersonController '" + ObjectName(this) + "': " + text);
}

void ThirdPersonController::SetInputSource(Component* owner, std::function<ThirdPersonInput()> source) {
    sourceOwner_ = owner;
    // Tells an owner that has died from one never given: the source goes on being called only in
    // the second case.
    sourceOwned_ = owner != nullptr;
    source_ = std::move(source);
}

void ThirdPersonController::Start() {
    capsule_ = GetComponent<CharacterController>();
    yaw_ = transform()->eulerAngles().y;
    // Starts full, so the first jump also needs JumpTimeout seconds on the ground.
    jumpTimeoutLeft_ = JumpTimeout;
    fallTimeoutLeft_ = FallTimeout;
}

ThirdPersonInput ThirdPersonController::ReadInput() {
    if (source_ && (!sourceOwned_ || sourceOwner_)) input = source_();
    ThirdPersonInput in = input;
    if (!Finite(in.move) || !Finite(in.look)) {
        WarnOnce(warnedInput_, "input that is not a number was taken as no input");
        if (!Finite(in.move)) in.move = {0, 0};
        if (!Finite(in.look)) in.look = {0, 0};
    }
    return in;
}

float ThirdPersonController::CameraYaw() const {
    // This yaw already includes the frame's look input, while the camera's transform follows only
    // in LateUpdate.
    if (FollowCamera* c = followCamera.get()) return c->yaw;
    if (Transform* t = cameraTransform.get()) return t->eulerAngles().y;
    return 0.0f;
}

void ThirdPersonController::JumpAndGravity(bool jump, float dt) {
    jumped_ = false;
    if (grounded_) {
        fallTimeoutLeft_ = FallTimeout;
        // Keep pressing onto the ground so the next Move finds it again.
        if (verticalVelocity_ < 0.0f) verticalVelocity_ = -2.0f;
        if (jump && jumpTimeoutLeft_ <= 0.0f) {
            // The launch speed that just reaches JumpHeight, from v * v = 2 * g * h: 1.2 * -2 *
            // -15 is 36, so 6 metres per second. The max keeps a positive Gravity from giving NaN.
            verticalVelocity_ = std::sqrt(std::max(0.0f, JumpHeight * -2.0f * Gravity));
            jumped_ = true;
        }
        if (jumpTimeoutLeft_ > 0.0f) jumpTimeoutLeft_ -= dt;
    } else {
        // Refilled while airborne, so the wait before the next jump counts ground time only.
        jumpTimeoutLeft_ = JumpTimeout;
        if (fallTimeoutLeft_ > 0.0f) fallTimeoutLeft_ -= dt;
    }
    if (verticalVelocity_ > -TerminalVelocity) verticalVelocity_ += Gravity * dt;
}

void ThirdPersonController::Animate(float inputMagnitude) {
    Animator* a = animator.get();
    if (!a) return;
    if (a->HasParameter("Speed")) a->SetFloat("Speed", speed_);
    if (a->HasParameter("MotionSpeed")) a->SetFloat("MotionSpeed", inputMagnitude);
    if (a->HasParameter("Grounded")) a->SetBool("Grounded", grounded_);
    // jumped_ covers the launch frame, whatever the capsule reports about the ground.
    if (a->HasParameter("Jump")) a->SetBool("Jump", jumped_ || (!grounded_ && verticalVelocity_ > 0.0f));
    if (a->HasParameter("FreeFall")) a->SetBool("FreeFall", !grounded_ && fallTimeoutLeft_ <= 0.0f);
}

void ThirdPersonController::Update() {
    CharacterController* capsule = capsule_.get();
    if (!capsule) {
        capsule_ = GetComponent<CharacterController>();
        capsule = capsule_.get();
        if (!capsule) {
            WarnOnce(warnedCapsule_, "there is no CharacterController on the object; it cannot move");
            return;
        }
    }
    const float dt = Time::deltaTime;
    const ThirdPersonInput in = ReadInput();
    // The camera turns first, so the walk below follows the heading the player sees.
    if (FollowCamera* c = followCamera.get()) c->AddLook(in.look, dt);

    // The ground state left by the previous Move, which the jump decision needs; it is read again
    // after this frame's Move for the animator.
    grounded_ = capsule->isGrounded();
    JumpAndGravity(in.jump, dt);

    const bool moving = in.move.x != 0.0f || in.move.y != 0.0f;
    const float inputMagnitude = in.analogMovement ? std::min(glm::length(in.move), 1.0f) : 1.0f;
    // Half deflection on an analog stick at MoveSpeed 2 gives 1; with dt 0.02 and SpeedChangeRate
    // 10 the speed then closes a fifth of the gap, from 0 to 0.2.
    const float targetSpeed = moving ? (in.sprint ? SprintSpeed : MoveSpeed) * inputMagnitude : 0.0f;
    // Speed eases toward its target; close enough, it takes it exactly.
    if (std::fabs(speed_ - targetSpeed) > 0.1f)
        speed_ += (targetSpeed - speed_) * std::clamp(dt * SpeedChangeRate, 0.0f, 1.0f);
    else speed_ = targetSpeed;

    // Without input, any speed still left carries on the way the body faces.
    float heading = yaw_;
    if (moving) {
        // atan2 takes x first, so forward is 0 and right is 90 degrees; right with the camera at
        // yaw 30 gives 120. The walk uses this heading at once, while yaw_ catches up smoothly.
        heading = glm::degrees(std::atan2(in.move.x, in.move.y)) + CameraYaw();
        yaw_ = SmoothDampAngle(yaw_, heading, yawVelocity_, RotationSmoothTime, dt);
        transform()->set_rotation(QuaternionFromEuler({0.0f, yaw_, 0.0f}));
    }
    const float along = speed_ * dt;
    const Vector3 fall{0.0f, verticalVelocity_ * dt, 0.0f};
    if (along == 0.0f && fall.y != 0.0f && std::isfinite(heading)) {
        // Standing: the heading adds zeros (and the sum is then the fall exactly, bit for bit).
        capsule->Move(fall);
    } else {
        const Vector3 direction = QuaternionFromEuler({0.0f, heading, 0.0f}) * Axes::forward;
        capsule->Move(direction * along + fall);
    }
    grounded_ = capsule->isGrounded();
    Animate(inputMagnitude);
}
