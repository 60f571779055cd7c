// The third-person controller: walking under the Vertical axis, sprinting, analog speed, moving
// relative to the camera, turning, jumping and landing, and what it does with bad input.
#include <cmath>
#include <utility>

#include <gtest/gtest.h>

#include "platform/controller/third_person_controller.h"
#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "support/engine_test.h"

namespace {

// The game's part: copies the touch controls into the controller's record every frame.
class AxisCopier : public Component {
public:
    Ref<ThirdPersonController> controller;
    void Awake() override {
        controller = GetComponent<ThirdPersonController>();
        controller->SetInputSource(this, [] {
            ThirdPersonInput in;
            in.move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
            in.look = {Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y")};
            in.jump = Input::GetButton("Jump");
            in.sprint = Input::GetButton("Sprint");
            return in;
        });
    }
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(AxisCopier)
};

class ControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::Get().LoadSceneFrom("ControllerTest", [&](Scene& s) {
            GameObject* floor = s.CreateObject("Floor");
            floor->transform()->set_position({0, -0.5f, 0});
            floor->AddComponent<BoxCollider>()->size = {200, 1, 200};
            GameObject* cam = s.CreateObject("Camera");
            follow = cam->AddComponent<FollowCamera>();
            player = s.CreateObject("Player");
            player->tag = "Player";
            player->AddComponent<CharacterController>()->center = {0, 1, 0};
            controller = player->AddComponent<ThirdPersonController>();
            controller->followCamera = follow;
            follow->target = player->transform();
            player->AddComponent<AxisCopier>();
        });
        Settle();
    }
    // Lets the capsule find the floor and wait out the first JumpTimeout.
    void Settle() { Frames(60); }
    Vector3 Position() const { return player->transform()->position(); }
    // Distance walked in `seconds` with the input held.
    float Walk(float seconds) {
        const Vector3 before = Position();
        Frames(static_cast<int>(std::lround(seconds * 60)));
        const Vector3 d = Position() - before;
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    FollowCamera* follow = nullptr;
};

TEST_F(ControllerTest, WalksForwardUnderTheVerticalAxisAndStops) {
    EXPECT_TRUE(controller->Grounded());
    const float groundY = Position().y;
    TouchControls::SetAxis("Vertical", 1);
    Frames(60);
    // Two metres a second once up to speed; the first frames ease into it.
    EXPECT_GT(Position().z, 1.6f);
    EXPECT_LT(Position().z, 2.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Position().y, groundY, 0.01f);
    EXPECT_EQ(controller->speed(), controller->MoveSpeed);
    EXPECT_TRUE(controller->Grounded());

    TouchControls::SetAxis("Vertical", 0);
    Frames(30);
    const float stoppedAt = Position().z;
    Frames(30);
    EXPECT_EQ(Position().z, stoppedAt);
    EXPECT_EQ(controller->speed(), 0.0f);
}

TEST_F(ControllerTest, SprintAndAnalogMovementSetTheSpeed) {
    TouchControls::SetAxis("Vertical", 1);
    Frames(30);  // up to walking speed
    const float walk = Walk(1);
    TouchControls::SetButtonDown("Sprint");
    Frames(30);
    const float sprint = Walk(1);
    EXPECT_NEAR(walk, controller->MoveSpeed, 0.05f);
    EXPECT_NEAR(sprint, controller->SprintSpeed, 0.05f);

    // Half a stick with analog movement: half the walking speed; without it: full speed.
    TouchControls::SetButtonUp("Sprint");
    controller->SetInputSource(nullptr, [] {
        ThirdPersonInput in;
        in.move = {0, 0.5f};
        in.analogMovement = true;
        return in;
    });
    Frames(30);
    EXPECT_NEAR(Walk(1), controller->MoveSpeed * 0.5f, 0.05f);
    controller->SetInputSource(nullptr, [] {
        ThirdPersonInput in;
        in.move = {0, 0.5f};
        return in;
    });
    Frames(30);
    EXPECT_NEAR(Walk(1), controller->MoveSpeed, 0.05f);
}

TEST_F(ControllerTest, MovesRelativeToTheCameraAndTurnsTowardItsMotion) {
    // The camera looks along +x: "forward" on the stick walks along +x.
    follow->yaw = 90;
    TouchControls::SetAxis("Vertical", 1);
    Frames(60);
    EXPECT_GT(Position().x, 1.6f);
    EXPECT_NEAR(Position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(player->transform()->eulerAngles().y, 90.0f, 0.5f);

    // Left on the stick with the camera looking along +x walks toward +z.
    TouchControls::SetAxis("Vertical", 0);
    TouchControls::SetAxis("Horizontal", -1);
    const Vector3 before = Position();
    Frames(60);
    EXPECT_GT(Position().z - before.z, 1.5f);
    EXPECT_NEAR(DeltaAngle(player->transform()->eulerAngles().y, 0.0f), 0.0f, 0.5f);

    // Look input turns the camera, and with it the heading.
    TouchControls::SetAxis("Horizontal", 0);
    TouchControls::SetAxis("Mouse X", 1);
    Frames(30);
    EXPECT_NEAR(follow->yaw, 90.0f + follow->lookSpeed * 0.5f, 0.01f);
    TouchControls::SetAxis("Mouse Y", -10);  // looking far down is held at the clamp
    Frames(60);
    EXPECT_EQ(follow->pitch, follow->TopClamp);
    // The camera sits behind its target at its distance.
    const Vector3 focus = Position() + follow->targetOffset;
    EXPECT_NEAR(glm::length(follow->transform()->position() - focus), follow->distance, 1e-3f);
}

TEST_F(ControllerTest, FollowCameraTakesEveryPitchAndYawItIsGiven) {
    // Set straight, as a script would, between frames of a camera at rest.
    auto expectTurn = [&](float pitch, float yaw) {
        const Quaternion want = glm::normalize(QuaternionFromEuler({pitch, yaw, 0.0f}));
        const Quaternion got = follow->transform()->rotation();
        EXPECT_NEAR(std::fabs(glm::dot(want, got)), 1.0f, 1e-6f) << pitch << " " << yaw;
        const Vector3 focus = Position() + follow->targetOffset;
        const Vector3 back = focus - follow->transform()->position();
        EXPECT_NEAR(glm::length(back - want * Axes::forward * follow->distance), 0.0f, 1e-4f);
    };
    Frames(2);
    expectTurn(follow->pitch, follow->yaw);
    for (const auto& [pitch, yaw] : {std::pair{15.0f, 40.0f}, {30.0f, 40.0f}, {30.0f, -120.0f}, {15.0f, 0.0f}}) {
        follow->pitch = pitch;
        follow->yaw = yaw;
        Frames(1);
        expectTurn(pitch, yaw);
        Frames(1);
        expectTurn(pitch, yaw);
    }
    follow->pitch = 500;  // held at the clamp
    Frames(1);
    expectTurn(follow->TopClamp, 0.0f);
}

TEST_F(ControllerTest, JumpsToItsHeightAndLands) {
    const float groundY = Position().y;
    TouchControls::SetButtonDown("Jump");
    Frames(1);
    TouchControls::SetButtonUp("Jump");
    float top = groundY;
    bool leftGround = false;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        top = std::max(top, Position().y);
        if (!controller->Grounded()) leftGround = true;
    }
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(top - groundY, controller->JumpHeight, 0.15f);
    EXPECT_TRUE(controller->Grounded());
    EXPECT_NEAR(Position().y, groundY, 0.01f);

    // Held, it jumps again only after JumpTimeout on the ground.
    TouchControls::SetButtonDown("Jump");
    int takeoffs = 0;
    bool wasGrounded = true;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        if (wasGrounded && !controller->Grounded()) ++takeoffs;
        wasGrounded = controller->Grounded();
    }
    EXPECT_GE(takeoffs, 2);
    EXPECT_LE(takeoffs, 3);
}

TEST_F(ControllerTest, StandsStillWhenSwitchedOffAndIgnoresNaNInput) {
    TouchControls::SetAxis("Vertical", 1);
    controller->set_enabled(false);
    const Vector3 before = Position();
    Frames(30);
    EXPECT_EQ(Position(), before);

    controller->set_enabled(true);
    controller->SetInputSource(nullptr, [] {
        ThirdPersonInput in;
        in.move = {std::nanf(""), 1};
        in.look = {std::nanf(""), 0};
        return in;
    });
    Frames(30);
    EXPECT_EQ(Position().x, before.x);
    EXPECT_EQ(Position().z, before.z);
    EXPECT_TRUE(std::isfinite(follow->yaw));
    int warnings = 0;
    for (const auto& l : Log::Lines())
        if (l.text.find("not a number") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST(Smoothing, TurnsTheShortWayAndNeverOvershoots) {
    EXPECT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(DeltaAngle(10, 350), -20.0f);
    float v = 0;
    float a = 350;
    for (int i = 0; i < 120; ++i) {
        a = SmoothDampAngle(a, 10, v, 0.12f, 1.0f / 60.0f);
        EXPECT_LE(DeltaAngle(a, 10), 20.0f);
        EXPECT_GE(DeltaAngle(a, 10), -1e-3f);  // from below, never past it
    }
    EXPECT_NEAR(DeltaAngle(a, 10), 0.0f, 1e-3f);
}

}  // namespace

BRAINROTS_REGISTER_COMPONENT(AxisCopier)
