#pragma once
// The third-person character controller and its follow camera.
//
// ThirdPersonController moves the CharacterController capsule on its object each frame from a
// plain input record (ThirdPersonInput): `move` (x sideways, y forward) walks relative to the
// camera's heading at MoveSpeed, or SprintSpeed while `sprint` is set; with `analogMovement` the
// speed follows the stick's deflection. The character turns toward where it walks, smoothed over
// RotationSmoothTime. Gravity pulls it down; on the ground `jump` lifts it to JumpHeight (again
// once JumpTimeout has passed after landing). `look` turns the follow camera.
//
// Who fills the record: the game, each frame, either by writing `input` or by handing the
// controller a source (SetInputSource) that it asks at the start of its own Update, so the record
// is fresh whatever the order of the frame's Updates.
//
// The camera's heading: the FollowCamera in `followCamera` when set, else the transform in
// `cameraTransform`, else world forward. A disabled controller does nothing (knock-back code
// switches it off while it pushes the capsule itself).
//
// FollowCamera orbits its target after the frame's Updates: yaw and pitch (degrees) turn with
// look input at `lookSpeed` degrees per second per unit of input, pitch held between
// BottomClamp and TopClamp; the camera sits `distance` behind the target point and looks at it.
#include <functional>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

class CharacterController;

class FollowCamera : public Component {
public:
    Ref<Transform> target;
    Vector3 targetOffset{0, 1.4f, 0};  // the point looked at, above the target's origin
    float distance = 4.0f;
    float yaw = 0;     // degrees about the vertical axis
    float pitch = 15;  // degrees, positive looks down
    float TopClamp = 70;
    float BottomClamp = -30;
    float lookSpeed = 120;  // degrees per second per unit of look input

    // Turns by a frame's look input (x: yaw, y: pitch); input that is not a number is ignored.
    void AddLook(const Vector2& look, float dt);

    void LateUpdate() override;

    template <class V>
    void reflect(V& v) {
        v.field("target", target);
        v.field("targetOffset", targetOffset);
        v.field("distance", distance);
        v.field("yaw", yaw);
        v.field("pitch", pitch);
        v.field("TopClamp", TopClamp);
        v.field("BottomClamp", BottomClamp);
        v.field("lookSpeed", lookSpeed);
    }
    BRAINROTS_COMPONENT(FollowCamera)

private:
    // The turn last built from pitch and yaw, and the forward it turns to.
    bool turned_ = false;
    float turnedPitch_ = 0;
    float turnedYaw_ = 0;
    Quaternion turn_{1, 0, 0, 0};
    Vector3 turnedForward_{0, 0, 1};
};

struct ThirdPersonInput {
    Vector2 move{0, 0};
    Vector2 look{0, 0};
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;

    template <class V>
    void reflect(V& v) {
        v.field("move", move);
        v.field("look", look);
        v.field("jump", jump);
        v.field("sprint", sprint);
        v.field("analogMovement", analogMovement);
    }
};

class ThirdPersonController : public Component {
public:
    float MoveSpeed = 2.0f;  // metres per second
    float SprintSpeed = 5.335f;
    float RotationSmoothTime = 0.12f;  // seconds to turn toward the direction of motion
    float SpeedChangeRate = 10.0f;     // how fast the speed reaches its target
    float JumpHeight = 1.2f;           // metres
    float Gravity = -15.0f;            // metres per second squared
    float JumpTimeout = 0.5f;          // seconds on the ground before the next jump
    float FallTimeout = 0.15f;         // seconds in the air before the animator hears "FreeFall"
    float TerminalVelocity = 53.0f;    // the fastest fall

    ThirdPersonInput input;  // this frame's input (see SetInputSource)
    Ref<FollowCamera> followCamera;
    Ref<Transform> cameraTransform;
    Ref<Animator> animator;  // optional: Speed, MotionSpeed, Grounded, Jump, FreeFall

    // The record is taken from `source` at the start of every Update while `owner` lives (owner
    // may be null for engine code); pass nullptr to go back to `input`.
    void SetInputSource(Component* owner, std::function<ThirdPersonInput()> source);

    bool Grounded() const { return grounded_; }
    float speed() const { return speed_; }
    float verticalVelocity() const { return verticalVelocity_; }

    void Start() override;
    void Update() override;

    template <class V>
    void reflect(V& v) {
        v.field("MoveSpeed", MoveSpeed);
        v.field("SprintSpeed", SprintSpeed);
        v.field("RotationSmoothTime", RotationSmoothTime);
        v.field("SpeedChangeRate", SpeedChangeRate);
        v.field("JumpHeight", JumpHeight);
        v.field("Gravity", Gravity);
        v.field("JumpTimeout", JumpTimeout);
        v.field("FallTimeout", FallTimeout);
        v.field("TerminalVelocity", TerminalVelocity);
        v.field("input", input);
        v.field("followCamera", followCamera);
        v.field("cameraTransform", cameraTransform);
        v.field("animator", animator);
        v.field("Grounded", grounded_);
        v.field("speed", speed_);
        v.field("verticalVelocity", verticalVelocity_);
    }
    BRAINROTS_COMPONENT(ThirdPersonController)

private:
    ThirdPersonInput ReadInput();
    float CameraYaw() const;
    void JumpAndGravity(bool jump, float dt);
    void Animate(float inputMagnitude);
    void WarnOnce(bool& flag, const std::string& text);

    Ref<CharacterController> capsule_;
    Ref<Component> sourceOwner_;
    bool sourceOwned_ = false;
    std::function<ThirdPersonInput()> source_;
    bool grounded_ = false;
    float speed_ = 0;
    float yaw_ = 0;
    float yawVelocity_ = 0;
    float verticalVelocity_ = 0;
    float jumpTimeoutLeft_ = 0;
    float fallTimeoutLeft_ = 0;
    bool jumped_ = false;
    bool warnedCapsule_ = false;
    bool warnedInput_ = false;
};

// The smoothing the controller turns with: a critically damped spring toward `target`, keeping
// its speed in `velocity` between calls. The angle form takes the shorter way round.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);
float DeltaAngle(float from, float to);  // -180 .. 180
