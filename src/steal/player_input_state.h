#pragma once
// The steal-mode player's input for this frame, read by the third-person controller: polled
// every frame from the touch controls (axes "Horizontal", "Vertical", "Mouse X", "Mouse Y",
// buttons "Jump", "Sprint"). The sprint boost forces sprinting through `sprintOverride`.
//
// The controller on the same object reads this state from when it is created; a controller
// elsewhere is handed it with ConnectController. The controller asks at the start of its own
// Update, and the state is polled then if this frame's poll has not run yet, so the record is
// fresh whatever the order of the frame's Updates.
#include <cstdint>

#include "platform/controller/third_person_controller.h"
#include "platform/core/component.h"

class PlayerInputState : public Component {
public:
    Vector2 move{0, 0};  // x sideways, y forward
    Vector2 look{0, 0};  // x yaw, y pitch
    bool jump = false;
    bool sprint = false;
    bool analogMovement = false;
    bool cursorLocked = true;
    bool cursorInputForLook = true;
    bool sprintOverride = false;  // sprint follows sprintOverrideValue instead of the button
    bool sprintOverrideValue = false;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Locks (true) or frees (false) the cursor of the touch controls.
    void SetCursorState(bool newState);

    // The record the controller reads: move, look, jump, sprint and analog movement.
    ThirdPersonInput ControllerInput() const;
    // Makes `target` read this state every frame (nullptr: nothing).
    void ConnectController(ThirdPersonController* target);

    template <class V>
    void reflect(V& v) {
        v.field("move", move);
        v.field("look", look);
        v.field("jump", jump);
        v.field("sprint", sprint);
        v.field("analogMovement", analogMovement);
        v.field("cursorLocked", cursorLocked);
        v.field("cursorInputForLook", cursorInputForLook);
        v.field("sprintOverride", sprintOverride);
        v.field("sprintOverrideValue", sprintOverrideValue);
        v.method("SetCursorState", &PlayerInputState::SetCursorState);
    }
    BRAINROTS_COMPONENT(PlayerInputState)

private:
    void Poll();
    void PollOncePerFrame();
    std::uint64_t polledFrame_ = UINT64_MAX;  // none yet
};
