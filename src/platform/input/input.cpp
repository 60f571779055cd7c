/*
 * Keeps the input state of the game in one State object: hosts and on-screen controls write to it
 * between frames, and game code reads it during the frame. Buttons, keys and mouse buttons are
 * Switch values that hold a level plus the edges of the current frame, while touches live in slots
 * that step through their phases. InputDevice::EndFrame has to run once after each frame, since it
 * clears the edges, drops finished touches and advances the rest. The touch that drives the mouse
 * also writes mouse button 0 and the mouse position, so the order of work in EndFrame matters to
 * both.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/same_name.h"
#include "platform/core/static_class.h"
#include "platform/core/world.h"

BRAINROTS_REGISTER_STATIC_CLASS(Cursor)

namespace {

// A held control with its edges of the current frame.
struct Switch {
    // The level and the edges are stored apart so that a press and a release fed before the same
    // frame are both seen: held is false again by then, yet down and up are both true.
    bool held = false;
    bool down = false;
    bool up = false;
    bool releaseAtFrameEnd = false;  // a tap: down and up within one frame

    void Press() {
        // A repeated press, such as key repeat from a host, must not raise a second down edge.
        if (held) return;
        held = true;
        down = true;
    }
    void Release() {
        if (!held) return;
        held = false;
        up = true;
        releaseAtFrameEnd = false;
    }
    void Tap() {
        // Unlike Press followed by Release, this leaves held true for the whole frame; EndFrame
        // drops it afterwards.
        held = true;
        down = true;
        up = true;
        releaseAtFrameEnd = true;
    }
    void EndFrame() {
        down = false;
        up = false;
        if (releaseAtFrameEnd) {
            held = false;
            releaseAtFrameEnd = false;
        }
    }
};

// Values by name, kept in the order of the names and found by a walk: the few axes and buttons,
// asked for by name every frame, lie side by side instead of in tree nodes all over memory.
template <class T>
class NameTable {
public:
    using Item = std::pair<std::string, T>;
    using iterator = typename std::vector<Item>::iterator;
    using const_iterator = typename std::vector<Item>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    iterator find(std::string_view name) {
        // Walks the items with SameName, whereas emplace orders them with `<`. The sorted order
        // therefore fixes how names are listed and is not used for lookup.
        return std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return SameName(i.first, name); });
    }
    const_iterator find(std::string_view name) const {
        return std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return SameName(i.first, name); });
    }
    // Adds the name with `value` unless it is there already.
    void emplace(std::string_view name, T value) {
        // lower_bound gives the first item not less than the name, which is both the place where a
        // duplicate would be and the right place to insert. An insert may move the items, so
        // pointers and iterators into the table do not outlive it.
        const auto at = std::lower_bound(items_.begin(), items_.end(), name,
                                         [](const Item& i, std::string_view n) { return i.first < n; });
        if (at != items_.end() && at->first == name) return;
        items_.insert(at, Item{std::string(name), std::move(value)});
    }

private:
    std::vector<Item> items_;
};

struct TouchSlot {
    Touch touch;
    bool endNextFrame = false;  // a tap: Began, then Ended
};

struct State {
    NameTable<float> axes;
    NameTable<Switch> buttons;
    std::map<KeyCode, Switch> keys;
    Switch mouse[3];
    Vector2 mousePosition{0, 0};
    std::vector<TouchSlot> touches;
    // Has to be rebuilt after each change to the touches, because Input::GetTouch and
    // Input::touches read this copy while touchCount counts the slots.
    std::vector<Touch> touchView;  // what GetTouch reads, rebuilt on change
    // -1 means that no touch drives the mouse, and it is the only value that lets a new touch take
    // over.
    int mouseFinger = -1;          // the touch that drives mouse button 0
    // Keys of the messages already logged, each with a prefix for its kind of problem so that an
    // axis and a button of the same name do not silence each other.
    std::set<std::string, std::less<>> warned;

    State() { Define(); }
    void Define() {
        for (const char* a : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) axes.emplace(a, 0.0f);
        for (const char* b : {"Jump", "Sprint"}) buttons.emplace(b, Switch{});
    }
};

State& S() {
    // Built on first use, so it is ready even when another static initializer asks for input.
    static State state;
    return state;
}

void Once(const std::string& key, LogLevel level, const std::string& text) {
    // insert reports whether the key was new, so one call both tests and remembers it.
    if (!S().warned.insert(key).second) return;
    Log::Write(level, text);
}

void RebuildTouchView() {
    State& s = S();
    s.touchView.clear();
    for (const TouchSlot& t : s.touches) s.touchView.push_back(t.touch);
}

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The pointer leads into the touches vector and is good only until a touch is added or removed.
TouchSlot* FindTouch(int fingerId) {
    for (TouchSlot& t : S().touches)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The message key leaves out the caller: an unknown name used in GetButton and later in
// SetButtonDown is logged once, under the first caller's name.
Switch* Button(std::string_view name, const char* caller) {
    auto it = S().buttons.find(name);
    if (it != S().buttons.end()) return &it->second;
    Once("button:" + std::string(name), LogLevel::Error,
         std::string(caller) + ": the input button \"" + std::string(name) + "\" is not defined");
    return nullptr;
}

// Null stands for an unknown name, while a known key that was never pressed gives the shared idle
// Switch. Reading thus adds no entries to the key map.
const Switch* Key(std::string_view name, const char* caller) {
    std::optional<KeyCode> key = KeyCodeFromName(name);
    if (!key) {
        Once("key:" + std::string(name), LogLevel::Error,
             std::string(caller) + ": \"" + std::string(name) + "\" is not a key name");
        return nullptr;
    }
    static const Switch none;
    auto it = S().keys.find(*key);
    return it == S().keys.end() ? &none : &it->second;
}

const Switch& KeyState(KeyCode key) {
    static const Switch none;
    auto it = S().keys.find(key);
    return it == S().keys.end() ? none : it->second;
}

const Switch* Mouse(int button) {
    if (button < 0 || button > 2) return nullptr;
    return &S().mouse[button];
}

}  // namespace

// ---- key names ----

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const std::string want = Lower(name);
    if (want.empty()) return std::nullopt;
    auto names = EnumMemberNames(KeyCode{});
    // Starts at 1 to skip None, so "none" is not accepted as a key. The index is cast straight to
    // KeyCode, which holds only while the enum counts up from 0 and BRAINROTS_ENUM lists its
    // members in the same order.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (Lower(names[i]) == want) return static_cast<KeyCode>(i);
    // "3" gives '3' - '0' = 3 and so Alpha0 + 3, which is Alpha3; the Alpha members have to stay
    // consecutive.
    if (want.size() == 1 && want[0] >= '0' && want[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (want[0] - '0'));
    static const std::map<std::string, KeyCode> aliases{
        {"enter", KeyCode::Return},
        {"esc", KeyCode::Escape},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"left shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"left ctrl", KeyCode::LeftControl},
        {"right ctrl", KeyCode::RightControl},
        {"left alt", KeyCode::LeftAlt},
        {"right alt", KeyCode::RightAlt},
    };
    auto it = aliases.find(want);
    if (it != aliases.end()) return it->second;
    return std::nullopt;
}

// ---- reading ----

float Input::GetAxis(std::string_view axisName) {
    auto it = S().axes.find(axisName);
    if (it != S().axes.end()) return it->second;
    Once("axis:" + std::string(axisName), LogLevel::Error,
         "Input.GetAxis: the input axis \"" + std::string(axisName) + "\" is not defined");
    return 0.0f;
}

bool Input::GetButton(std::string_view name) {
    const Switch* b = Button(name, "Input.GetButton");
    return b && b->held;
}
bool Input::GetButtonDown(std::string_view name) {
    const Switch* b = Button(name, "Input.GetButtonDown");
    return b && b->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const Switch* b = Button(name, "Input.GetButtonUp");
    return b && b->up;
}

bool Input::GetKey(KeyCode key) { return KeyState(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyState(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyState(key).up; }
bool Input::GetKey(std::string_view name) {
    const Switch* k = Key(name, "Input.GetKey");
    return k && k->held;
}
bool Input::GetKeyDown(std::string_view name) {
    const Switch* k = Key(name, "Input.GetKeyDown");
    return k && k->down;
}
bool Input::GetKeyUp(std::string_view name) {
    const Switch* k = Key(name, "Input.GetKeyUp");
    return k && k->up;
}

// Touches are not looked at themselves; a finger counts here only through mouse button 0 when it
// drives the mouse.
bool Input::anyKey() {
    const State& s = S();
    for (const auto& [k, sw] : s.keys)
        if (sw.held) return true;
    for (const auto& [n, sw] : s.buttons)
        if (sw.held) return true;
    for (const Switch& m : s.mouse)
        if (m.held) return true;
    return false;
}

bool Input::anyKeyDown() {
    const State& s = S();
    for (const auto& [k, sw] : s.keys)
        if (sw.down) return true;
    for (const auto& [n, sw] : s.buttons)
        if (sw.down) return true;
    for (const Switch& m : s.mouse)
        if (m.down) return true;
    return false;
}

bool Input::GetMouseButton(int button) {
    const Switch* m = Mouse(button);
    return m && m->held;
}
bool Input::GetMouseButtonDown(int button) {
    const Switch* m = Mouse(button);
    return m && m->down;
}
bool Input::GetMouseButtonUp(int button) {
    const Switch* m = Mouse(button);
    return m && m->up;
}
Vector3 Input::mousePosition() { return {S().mousePosition.x, S().mousePosition.y, 0.0f}; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touchView;
    if (index < 0 || static_cast<std::size_t>(index) >= t.size()) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (touchCount " +
                   std::to_string(t.size()) + ")");
        return Touch{};
    }
    return t[static_cast<std::size_t>(index)];
}

// Hands out the live view, which is cleared and refilled whenever touches change, so a caller that
// feeds input while looping over it needs a copy.
const std::vector<Touch>& Input::touches() { return S().touchView; }

void Input::ResetAll() {
    // A fresh State defines the built-in axes and buttons again, drops those a scene added and
    // forgets which warnings were logged. The cursor fields live outside State and are reset by
    // hand.
    S() = State();
    Cursor::lockState = CursorLockMode::None;
    Cursor::visible = true;
}

// ---- the touch controls ----

void TouchControls::DefineAxis(const std::string& axisName) {
    if (axisName.empty()) return;
    S().axes.emplace(axisName, 0.0f);
}
void TouchControls::DefineButton(const std::string& buttonName) {
    if (buttonName.empty()) return;
    S().buttons.emplace(buttonName, Switch{});
}
bool TouchControls::HasAxis(std::string_view axisName) { return S().axes.find(axisName) != S().axes.end(); }
bool TouchControls::HasButton(std::string_view buttonName) { return S().buttons.find(buttonName) != S().buttons.end(); }
std::vector<std::string> TouchControls::AxisNames() {
    std::vector<std::string> out;
    for (const auto& [n, v] : S().axes) out.push_back(n);
    return out;
}
std::vector<std::string> TouchControls::ButtonNames() {
    std::vector<std::string> out;
    for (const auto& [n, v] : S().buttons) out.push_back(n);
    return out;
}

bool TouchControls::SetAxis(std::string_view axisName, float value) {
    auto it = S().axes.find(axisName);
    if (it == S().axes.end()) {
        Once("set-axis:" + std::string(axisName), LogLevel::Warning,
             "TouchControls.SetAxis: the input axis \"" + std::string(axisName) + "\" is not defined");
        return false;
    }
    // A stored NaN would be returned by each later read, because an axis keeps its value until the
    // next write and EndFrame does not reset it. Finite values are taken as they are, without
    // clamping.
    if (!std::isfinite(value)) {
        Once("nan-axis:" + std::string(axisName), LogLevel::Warning,
             "TouchControls.SetAxis: a value that is not a number for \"" + std::string(axisName) + "\" was ignored");
        return false;
    }
    it->second = value;
    return true;
}

bool TouchControls::SetButtonDown(std::string_view buttonName) {
    Switch* b = Button(buttonName, "TouchControls.SetButtonDown");
    if (!b) return false;
    b->Press();
    return true;
}

bool TouchControls::SetButtonUp(std::string_view buttonName) {
    Switch* b = Button(buttonName, "TouchControls.SetButtonUp");
    if (!b) return false;
    b->Release();
    return true;
}

// ---- the device ----

void InputDevice::SetKey(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    // operator[] makes an idle Switch for a key seen for the first time, so releasing a key that
    // was never pressed changes nothing.
    Switch& k = S().keys[key];
    if (down) k.Press();
    else k.Release();
}

void InputDevice::TapKey(KeyCode key) {
    if (key == KeyCode::None) return;
    S().keys[key].Tap();
}

void InputDevice::SetMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    if (down) S().mouse[button].Press();
    else S().mouse[button].Release();
}

void InputDevice::SetMousePosition(const Vector2& position) {
    if (!Finite(position)) {
        Once("nan-mouse", LogLevel::Warning,
             "InputDevice.SetMousePosition: a position that is not a number was ignored");
        return;
    }
    S().mousePosition = position;
}

int InputDevice::BeginTouch(const Vector2& position) {
    if (!Finite(position)) {
        Once("nan-touch", LogLevel::Warning, "InputDevice.BeginTouch: a position that is not a number was ignored");
        return -1;
    }
    State& s = S();
    // Takes the lowest id not in the list. With fingers 0 and 1 down and 0 removed, the next touch
    // gets id 0 but is appended after finger 1, so an id is not an index. A touch in its final
    // phase still occupies its id until EndFrame.
    int id = 0;
    while (FindTouch(id)) ++id;
    TouchSlot slot;
    slot.touch.fingerId = id;
    slot.touch.position = position;
    slot.touch.phase = TouchPhase::Began;
    s.touches.push_back(slot);
    // Only one touch drives the mouse at a time. When it leaves, fingers still down do not inherit
    // the role; the next touch to begin does.
    if (Input::simulateMouseWithTouches && s.mouseFinger < 0) {
        s.mouseFinger = id;
        s.mousePosition = position;
        s.mouse[0].Press();
    }
    RebuildTouchView();
    return id;
}

void InputDevice::MoveTouch(int fingerId, const Vector2& position) {
    TouchSlot* t = FindTouch(fingerId);
    if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) return;
    if (!Finite(position)) {
        Once("nan-touch", LogLevel::Warning, "InputDevice.MoveTouch: a position that is not a number was ignored");
        return;
    }
    // Adds up, because a host may report several moves before one frame: from x 0 to 3 and then to
    // 5 gives a delta of 5. It has to be computed before the position is overwritten, and EndFrame
    // sets it back to zero.
    t->touch.deltaPosition += position - t->touch.position;
    t->touch.position = position;
    // A touch that moves before its first frame stays in Began, or game code would miss its
    // beginning.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    if (S().mouseFinger == fingerId) S().mousePosition = position;
    RebuildTouchView();
}

namespace {
void FinishTouch(int fingerId, TouchPhase phase) {
    TouchSlot* t = FindTouch(fingerId);
    if (!t || t->touch.phase == TouchPhase::Ended || t->touch.phase == TouchPhase::Canceled) return;
    if (t->touch.phase == TouchPhase::Began) {
        // It has not been seen yet: it ends in the frame after the one that sees it begin.
        t->endNextFrame = true;
        return;
    }
    t->touch.phase = phase;
    // Released together with the phase change, so the mouse button's up edge falls in the same
    // frame as the touch's last phase.
    if (S().mouseFinger == fingerId) S().mouse[0].Release();
    RebuildTouchView();
}
}  // namespace

void InputDevice::EndTouch(int fingerId) { FinishTouch(fingerId, TouchPhase::Ended); }
void InputDevice::CancelTouch(int fingerId) { FinishTouch(fingerId, TouchPhase::Canceled); }

int InputDevice::Tap(const Vector2& position) {
    // Traced through the frames: BeginTouch leaves the touch in Began, and EndTouch merely marks
    // it. The first EndFrame turns it to Ended, and the second removes it. An id of -1 means the
    // position was refused and there is nothing to end.
    const int id = BeginTouch(position);
    if (id >= 0) EndTouch(id);
    return id;
}

void InputDevice::EndFrame() {
    State& s = S();
    // The switches come first: the touch loop below may release mouse button 0, and that up edge
    // belongs to the next frame. Clearing the switches after it would wipe the edge before anyone
    // reads it.
    for (auto& [n, b] : s.buttons) b.EndFrame();
    for (auto& [k, sw] : s.keys) sw.EndFrame();
    for (Switch& m : s.mouse) m.EndFrame();
    // Touches seen ending leave; the others move on to their next phase.
    std::erase_if(s.touches, [&](const TouchSlot& t) {
        const bool gone = t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
        // Without this no later touch could drive the mouse, since BeginTouch looks for a negative
        // mouseFinger.
        if (gone && s.mouseFinger == t.touch.fingerId) s.mouseFinger = -1;
        return gone;
    });
    // Runs after the removal, so a touch set to Ended here stays for one full frame, and one that
    // has already had that frame is not turned back to Stationary.
    for (TouchSlot& t : s.touches) {
        t.touch.deltaPosition = {0, 0};
        if (t.endNextFrame) {
            t.touch.phase = TouchPhase::Ended;
            t.endNextFrame = false;
            if (s.mouseFinger == t.touch.fingerId) s.mouse[0].Release();
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    RebuildTouchView();
}
