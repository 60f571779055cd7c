/*
 * Polls the input axes and buttons into a record that the third-person controller pulls through a
 * callback. Both the callback and Update go through PollOncePerFrame, so whichever comes first in
 * a frame does the reading.
 */
#include "steal/player_input_state.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

BRAINROTS_REGISTER_COMPONENT(PlayerInputState)

void PlayerInputState::Awake() { ConnectController(GetComponent<ThirdPersonController>()); }

void PlayerInputState::ConnectController(ThirdPersonController* target) {
    if (!target) return;
    // The callback captures a Ref instead of the raw pointer, so it can notice that this component
    // is gone and return neutral input.
    Ref<PlayerInputState> self(this);
    target->SetInputSource(this, [self]() -> ThirdPersonInput {
        PlayerInputState* state = self.get();
        if (!state) return {};
        // A disabled state is not polled; the controller keeps reading what it last held.
        if (state->isActiveAndEnabled()) state->PollOncePerFrame();
        return state->ControllerInput();
    });
}

ThirdPersonInput PlayerInputState::ControllerInput() const {
    ThirdPersonInput in;
    in.move = move;
    in.look = look;
    in.jump = jump;
    in.sprint = sprint;
    in.analogMovement = analogMovement;
    return in;
}

void PlayerInputState::Update() { PollOncePerFrame(); }

void PlayerInputState::PollOncePerFrame() {
    const std::uint64_t frame = World::Get().frameIndex();
    // The initial UINT64_MAX matches no real frame, so the first call polls.
    if (polledFrame_ == frame) return;
    polledFrame_ = frame;
    Poll();
}

void PlayerInputState::Poll() {
    move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    look = {Input::GetAxis("Mouse X"), -Input::GetAxis("Mouse Y")};
    jump = Input::GetButton("Jump");
    // The button is read every frame, also while the boost decides.
    const bool sprintHeld = Input::GetButton("Sprint");
    // The override can also forbid sprinting: with sprintOverride true and sprintOverrideValue
    // false, a held button gives false.
    sprint = sprintOverride ? sprintOverrideValue : sprintHeld;
}

void PlayerInputState::OnApplicationFocus(bool /*hasFocus*/) { SetCursorState(cursorLocked); }

void PlayerInputState::SetCursorState(bool newState) {
    Cursor::lockState = newState ? CursorLockMode::Locked : CursorLockMode::None;
}
