#pragma once
// Player input as game code reads it: named axes and buttons of the on-screen touch controls,
// keys, mouse buttons, touches and the cursor lock.
//
// Reading (game code):   Input::GetAxis("Horizontal"), Input::GetButtonDown("Jump"),
//                        Input::GetKeyDown(KeyCode::Escape), Input::touchCount(), Input::GetTouch(0)
// Writing (the controls and the hosts): TouchControls::SetAxis / SetButtonDown / SetButtonUp for
//                        the virtual joystick and buttons; InputDevice for keys, mouse and touches.
//
// Frames: a press or release made between two frames (the hosts feed input there) is seen by
// every step of the next frame: GetButtonDown / GetKeyDown / GetMouseButtonDown are true for that
// one frame, then false again. The edges are cleared at each frame's end (input is one of the
// engine's modules: platform/engine/engine_modules.cpp), and an engine reset forgets everything.
// A key tapped with InputDevice::TapKey is down, held and up within that one frame.
//
// Touches: a touch that begins is in phase Began for one frame, then Stationary (or Moved when it
// moves), then Ended or Canceled for one frame, after which it leaves the list. The first touch
// also drives mouse button 0 and the mouse position, as phones report touches to mouse code.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};
BRAINROTS_ENUM(KeyCode, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Alpha0,
               Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9, Space, Return, Escape, Tab,
               Backspace, Delete, UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, RightShift, LeftControl,
               RightControl, LeftAlt, RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12)

// A key by name: the member names of KeyCode in any letter case ("Escape", "space", "h"), digits
// ("1" = Alpha1) and a few common names ("Enter", "Esc", "Up", "Left Shift"). None when unknown.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
BRAINROTS_ENUM(TouchPhase, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // screen pixels, origin at the bottom left
    Vector2 deltaPosition{0, 0};  // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
public:
    // Named axes and buttons (see TouchControls for the names that exist). An unknown name logs
    // one error per name and reads as 0 / false.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }
    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name, as KeyCodeFromName reads it; an unknown name logs one error and reads false.
    static bool GetKey(std::string_view keyName);
    static bool GetKeyDown(std::string_view keyName);
    static bool GetKeyUp(std::string_view keyName);
    static bool anyKey();      // a key, a mouse button or a named button is held
    static bool anyKeyDown();  // one went down this frame

    // Mouse buttons 0 (left / first touch), 1 (right), 2 (middle); others read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // screen pixels, z = 0

    static int touchCount();
    // The touch at `index` in the order the fingers came down; out of range logs an error and
    // gives a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static inline bool simulateMouseWithTouches = true;

    // Forgets every held axis, button, key, touch and the cursor state (tests; a new process
    // starts this way anyway).
    static void ResetAll();
};

// The on-screen controls: the virtual joystick and the touch buttons write here, and so do the
// scenario lines `axis` and `button`. Reads are the same as Input's.
class TouchControls {
public:
    // The control rig: axes "Horizontal", "Vertical", "Mouse X", "Mouse Y" and buttons "Jump",
    // "Sprint" exist from the start; a scene may define more.
    static void DefineAxis(const std::string& axisName);
    static void DefineButton(const std::string& buttonName);
    static bool HasAxis(std::string_view axisName);
    static bool HasButton(std::string_view buttonName);
    static std::vector<std::string> AxisNames();
    static std::vector<std::string> ButtonNames();

    // Holds an axis at `value` until changed. Unknown names and values that are not finite log a
    // warning (once per name) and change nothing. Returns whether the value was taken.
    static bool SetAxis(std::string_view axisName, float value);
    static void SetAxisZero(std::string_view axisName) { SetAxis(axisName, 0.0f); }
    // Presses or releases a button; pressing a held button or releasing a free one changes
    // nothing. Returns false for an unknown name.
    static bool SetButtonDown(std::string_view buttonName);
    static bool SetButtonUp(std::string_view buttonName);

    static float GetAxis(std::string_view axisName) { return Input::GetAxis(axisName); }
    static bool GetButton(std::string_view buttonName) { return Input::GetButton(buttonName); }
    static bool GetButtonDown(std::string_view buttonName) { return Input::GetButtonDown(buttonName); }
    static bool GetButtonUp(std::string_view buttonName) { return Input::GetButtonUp(buttonName); }
};

// Keyboard, mouse and touch screen as the hosts feed them.
class InputDevice {
public:
    static void SetKey(KeyCode key, bool down);
    // Down and up within the next frame.
    static void TapKey(KeyCode key);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(const Vector2& position);

    // A finger comes down; returns its id (the lowest free one, from 0). A position that is not
    // finite logs a warning and gives -1 (no touch).
    static int BeginTouch(const Vector2& position);
    static void MoveTouch(int fingerId, const Vector2& position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    // A touch that begins at `position` in the next frame and ends in the frame after it.
    static int Tap(const Vector2& position);

    // Clears this frame's edges and moves touches on to their next phase. The engine calls it at
    // each frame's end; a host without a World may call it itself.
    static void EndFrame();
};

enum class CursorLockMode { None, Locked, Confined };
BRAINROTS_ENUM(CursorLockMode, None, Locked, Confined)

// The pointer's state: scenario paths read Cursor.lockState and Cursor.visible.
struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;

    static void reflectStatic(Reflector& r) {
        r.field("lockState", lockState);
        r.field("visible", visible);
    }
};
