#pragma once
// UI widgets: the state a player sees and touches, kept so that the scenario runner can read it
// now and a window can draw it later. Every widget carries its own screen rectangle.
//
// Button clicks run two kinds of actions, in this order:
//   bindings   set by the scene builder (target component, method name, optional argument). They
//              belong to the scene data: Instantiate copies them and points those whose target
//              lies inside the copied tree at the copy.
//   listeners  added by code at run time with the component that owns them. A copy of the widget
//              starts without them, and RemoveAllListeners removes only them.
// A binding whose target is gone, or a listener whose owner is gone, is skipped, never called.
// An action that throws is logged and the ones after it still run.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"

struct ScreenRect {
    float x = 0, y = 0, width = 160, height = 30;

    template <class V>
    void reflect(V& v) {
        v.field("x", x);
        v.field("y", y);
        v.field("width", width);
        v.field("height", height);
    }
};

// One thing a click (or a value change) will do, as the scenario runner matches it against
// `press Type.Method [ARG]`. `target` is live for the current call only.
struct ButtonAction {
    std::string typeName;  // the target's (or listener owner's) class; empty for engine listeners
    std::string method;
    CallArg argument;
    Component* target = nullptr;
    bool runtime = false;  // a listener rather than a binding
};

namespace ui_detail {
// Logs what an action threw; `where` names the widget's object, `what` the action.
void LogActionFailure(std::string_view where, std::string_view what, const char* reason);
std::string TypeNameOf(const Component* c);
}  // namespace ui_detail

// Runtime listeners of a widget event.
template <class... Args>
class WidgetEvent {
public:
    WidgetEvent() = default;
    // Listeners belong to the code that added them, not to the scene data: copies start empty.
    WidgetEvent(const WidgetEvent&) {}
    WidgetEvent& operator=(const WidgetEvent&) {
        listeners_.clear();
        return *this;
    }

    // `owner` may be null for listeners the engine itself owns; otherwise the listener lives
    // only as long as its owner.
    void AddListener(Component* owner, std::string methodName, std::function<void(Args...)> fn) {
        if (!fn) {
            Log::Error("AddListener: the listener " + ui_detail::TypeNameOf(owner) + "." + methodName +
                       " has no function");
            return;
        }
        listeners_.push_back({Ref<Component>(owner), owner != nullptr, ui_detail::TypeNameOf(owner),
                              std::move(methodName), std::move(fn)});
    }
    void RemoveAllListeners() { listeners_.clear(); }

    // Live listeners, in the order they run.
    std::vector<ButtonAction> listenerActions() const {
        std::vector<ButtonAction> out;
        for (const Listener& l : listeners_)
            if (Alive(l)) out.push_back({l.ownerType, l.method, {}, l.owner.get(), true});
        return out;
    }

    void Invoke(Args... args) { InvokeFor("", args...); }
    // As Invoke; `where` names the widget's object in failure messages.
    void InvokeFor(std::string_view where, Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return !Alive(l); });
        // A listener may add or remove listeners: this call runs the ones present when it began.
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now) {
            if (!Alive(l)) continue;
            try {
                l.fn(args...);
            } catch (const std::exception& e) {
                ui_detail::LogActionFailure(where, Describe(l), e.what());
            } catch (...) {
                ui_detail::LogActionFailure(where, Describe(l), "an unknown error");
            }
        }
    }

private:
    struct Listener {
        Ref<Component> owner;
        bool owned = false;
        std::string ownerType;
        std::string method;
        std::function<void(Args...)> fn;
    };
    static bool Alive(const Listener& l) { return !l.owned || l.owner; }
    static std::string Describe(const Listener& l) {
        return "listener " + (l.ownerType.empty() ? std::string() : l.ownerType + ".") + l.method;
    }

    std::vector<Listener> listeners_;
};

// A binding set by the scene builder: the method is called by name through the target's
// reflection. An object argument is kept as a reference so that Instantiate can remap it.
struct ButtonBinding {
    Ref<Component> target;
    std::string targetType;
    std::string method;
    CallArg argument;  // the value, for every kind but objects
    Ref<Object> objectArgument;
    bool hasObjectArgument = false;

    CallArg CurrentArgument() const;

    template <class V>
    void reflect(V& v) {
        v.field("target", target);
        v.field("method", method);
        v.field("objectArgument", objectArgument);
    }
};

class ButtonClickedEvent : public WidgetEvent<> {
public:
    // Adds a binding if the target's class lists `method` and the argument fits its parameters;
    // otherwise logs an error naming the class and the method, and adds nothing.
    bool Bind(Component* target, const std::string& method, CallArg arg = {});
    template <class T, class C, class R, class... A>
        requires std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>
    bool Bind(T* target, R (C::*method)(A...), CallArg arg = {}) {
        if (!target) return Bind(static_cast<Component*>(nullptr), "", std::move(arg));
        const MethodInfo* m = ReflectionOf(*target).findMethod(method);
        if (!m) {
            Log::Error("onClick binding refused: " + ui_detail::TypeNameOf(target) +
                       " does not list the method given by pointer");
            return false;
        }
        return Bind(target, m->name, std::move(arg));
    }

    // Bindings first, then listeners, each in the order they were added.
    std::vector<ButtonAction> actions() const;
    const std::vector<ButtonBinding>& bindings() const { return bindings_; }

    void Invoke() { InvokeFor(""); }
    void InvokeFor(std::string_view where);

    template <class V>
    void reflect(V& v) {
        v.field("bindings", bindings_);
    }

private:
    std::vector<ButtonBinding> bindings_;
};

class Text : public Component {
public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 14;
    ScreenRect rect;

    template <class V>
    void reflect(V& v) {
        v.field("text", text);
        v.field("color", color);
        v.field("fontSize", fontSize);
        v.field("rect", rect);
    }
    BRAINROTS_COMPONENT(Text)
};

class Image : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    ScreenRect rect;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number is refused.
    void set_fillAmount(float value);

    template <class V>
    void reflect(V& v) {
        v.field("sprite", sprite);
        v.field("color", color);
        v.field("fillAmount", fillAmount_);
        v.field("rect", rect);
    }
    BRAINROTS_COMPONENT(Image)

private:
    float fillAmount_ = 1;
};

class Button : public Component {
public:
    bool interactable = true;
    ButtonClickedEvent onClick;
    ScreenRect rect;

    // What a click does: when the button is enabled, its object active in the hierarchy and it
    // is interactable, runs onClick. Returns whether it ran.
    bool Press();
    std::vector<ButtonAction> actions() const { return onClick.actions(); }

    template <class V>
    void reflect(V& v) {
        v.field("interactable", interactable);
        v.field("onClick", onClick);
        v.field("rect", rect);
    }
    BRAINROTS_COMPONENT(Button)
};

class Slider : public Component {
public:
    WidgetEvent<float> onValueChanged;
    ScreenRect rect;

    float value() const { return value_; }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Clamps to the range and runs the listeners when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Changing the range clamps the value again, and notifies if that moved it.
    void set_minValue(float v);
    void set_maxValue(float v);

    template <class V>
    void reflect(V& v) {
        v.field("value", value_);
        v.field("minValue", minValue_);
        v.field("maxValue", maxValue_);
        v.field("rect", rect);
    }
    BRAINROTS_COMPONENT(Slider)

private:
    void Set(float v, bool notify);
    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
};

class Toggle : public Component {
public:
    WidgetEvent<bool> onValueChanged;
    ScreenRect rect;

    bool isOn() const { return isOn_; }
    // Runs the listeners when the state changes.
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    template <class V>
    void reflect(V& v) {
        v.field("isOn", isOn_);
        v.field("rect", rect);
    }
    BRAINROTS_COMPONENT(Toggle)

private:
    bool isOn_ = false;
};

// The root of what is drawn on the screen: widgets beneath a Canvas are laid out by their
// rectangles on the 1080 x 1920 screen (x right, y down). Widgets anywhere else stand in the
// world at their object's position (labels and bars over things) and face the camera.
class Canvas : public Component {
public:
    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(Canvas)
};

// Whether the widget is drawn on the screen (beneath a Canvas) rather than in the world.
bool OnScreen(const Component& widget);

// The Escape key (a phone's back key) presses the button on this object: a game scene's pause
// button, and the close button of what the pause opens. When several are active, only the last
// in scene order (the one drawn on top) is pressed, once per key press. It reads the shared
// input, so a window's Escape and a scenario's `key Escape` do the same.
class EscapeKeyPress : public Component {
public:
    void Update() override;
    // The engine's, at each frame's end and at a reset: this frame's Escape is forgotten.
    static void EndFrame();

    template <class V>
    void reflect(V&) {}
    BRAINROTS_COMPONENT(EscapeKeyPress)
};
