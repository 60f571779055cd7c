/*
 * Runs what widgets do when they are pressed or changed. A click goes from Button::Press to
 * ButtonClickedEvent::InvokeFor, which calls the bindings by name through reflection and then
 * hands over to the listeners of WidgetEvent. Slider and Toggle store their new state first and
 * then notify, and they stay silent when nothing changed. The Escape handling ends in the same
 * Press, with one file-wide flag that EndFrame must clear before the next key press can count.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace ui_detail {

// For where "Menu" and what "Shop.Open" the line starts "UI 'Menu': Shop.Open failed: "; with an
// empty where it starts with plain "UI: ".
void LogActionFailure(std::string_view where, std::string_view what, const char* reason) {
    std::string line = where.empty() ? std::string("UI") : "UI '" + std::string(where) + "'";
    line += ": " + std::string(what) + " failed: " + reason;
    Log::Error(line);
}

std::string TypeNameOf(const Component* c) { return c ? c->componentType().name : std::string(); }

}  // namespace ui_detail

namespace {

// Whether a binding's argument can be passed to a parameter of this kind (as reflect.h converts).
bool ArgumentFits(ParamKind kind, const CallArg& arg) {
    const auto& v = arg.value;
    switch (kind) {
        case ParamKind::Int: return std::holds_alternative<long long>(v);
        case ParamKind::Float: return std::holds_alternative<double>(v) || std::holds_alternative<long long>(v);
        case ParamKind::Bool: return std::holds_alternative<bool>(v) || std::holds_alternative<long long>(v);
        case ParamKind::String: return std::holds_alternative<std::string>(v);
        case ParamKind::Object: return std::holds_alternative<Object*>(v);
    }
    return false;
}

std::string ObjectName(const Component* c) { return c && c->gameObject() ? c->gameObject()->name : std::string(); }

}  // namespace

// ---- Button bindings ----

CallArg ButtonBinding::CurrentArgument() const {
    // The reference is read at call time, so a remapped object argument is the one passed.
    if (hasObjectArgument) return CallArg{objectArgument.get()};
    return argument;
}

// The checks run before anything is stored, so a refused binding leaves the list as it was. A
// binding carries at most one argument, so a method with two parameters is refused here.
bool ButtonClickedEvent::Bind(Component* target, const std::string& method, CallArg arg) {
    if (!target) {
        Log::Error("onClick binding refused: the target of " + (method.empty() ? "a binding" : method) + " is none");
        return false;
    }
    const std::string type = target->componentType().name;
    const MethodInfo* m = ReflectionOf(*target).findMethod(method);
    if (!m) {
        Log::Error("onClick binding refused: " + type + " has no method '" + method + "'");
        return false;
    }
    const std::size_t given = arg.empty() ? 0 : 1;
    if (m->params.size() != given) {
        Log::Error("onClick binding refused: " + type + "." + method + " takes " + std::to_string(m->params.size()) +
                   " argument(s), the binding gives " + std::to_string(given));
        return false;
    }
    // The count check above guarantees that params[0] exists.
    if (given == 1 && !ArgumentFits(m->params[0], arg)) {
        Log::Error("onClick binding refused: " + type + "." + method + " cannot take " + arg.describe());
        return false;
    }
    ButtonBinding b;
    b.target = target;
    b.targetType = type;
    b.method = method;
    // Objects are held by reference and other values by copy. The flag, not the reference, records
    // that an argument was given, so InvokeFor still passes one argument when the object is gone.
    if (auto* o = std::get_if<Object*>(&arg.value)) {
        b.objectArgument = *o;
        b.hasObjectArgument = true;
    } else {
        b.argument = std::move(arg);
    }
    bindings_.push_back(std::move(b));
    return true;
}

std::vector<ButtonAction> ButtonClickedEvent::actions() const {
    std::vector<ButtonAction> out;
    for (const ButtonBinding& b : bindings_)
        if (Component* t = b.target.get()) out.push_back({b.targetType, b.method, b.CurrentArgument(), t, false});
    for (ButtonAction& a : listenerActions()) out.push_back(std::move(a));
    return out;
}

void ButtonClickedEvent::InvokeFor(std::string_view where) {
    // A binding may change the bindings (or unload the scene): run the ones present now.
    const std::vector<ButtonBinding> now = bindings_;
    // The target is looked up inside the loop because an earlier binding may have destroyed a
    // later one's target.
    for (const ButtonBinding& b : now) {
        Component* target = b.target.get();
        if (!target) continue;  // destroyed since the scene was built
        const std::string what = b.targetType + "." + b.method;
        try {
            // The method is found again by name at each click; a binding stores no pointer to it.
            const MethodInfo* m = ReflectionOf(*target).findMethod(b.method);
            if (!m) {
                ui_detail::LogActionFailure(where, what, "the method is no longer listed");
                continue;
            }
            std::vector<CallArg> args;
            if (b.hasObjectArgument || !b.argument.empty()) args.push_back(b.CurrentArgument());
            std::string error;
            if (!m->invoke(target, args, &error)) ui_detail::LogActionFailure(where, what, error.c_str());
        } catch (const std::exception& e) {
            ui_detail::LogActionFailure(where, what, e.what());
        } catch (...) {
            ui_detail::LogActionFailure(where, what, "an unknown error");
        }
    }
    // The listeners are gathered only now, so one that a binding has just added runs in this same
    // click.
    WidgetEvent<>::InvokeFor(where);
}

// ---- widgets ----

void Image::set_fillAmount(float value) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(value)) {
        Log::Warning("Image '" + ObjectName(this) + "': fillAmount must be a number; kept " + FormatFloat(fillAmount_));
        return;
    }
    fillAmount_ = std::clamp(value, 0.0f, 1.0f);
}

// True means that the click was accepted, even if an action failed: failures are logged inside
// InvokeFor and not reported here.
bool Button::Press() {
    if (!isActiveAndEnabled() || !interactable) return false;
    onClick.InvokeFor(ObjectName(this));
    return true;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::set_minValue(float v) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + ObjectName(this) + "': minValue must be a number");
        return;
    }
    minValue_ = v;
    // The limits are applied one at a time, so moving both can notify twice. From value 0 in 0..1,
    // setting the minimum to 10 gives the range 1..10 and value 1; setting the maximum to 20 then
    // gives 10..20 and value 10.
    Set(value_, true);
}

void Slider::set_maxValue(float v) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + ObjectName(this) + "': maxValue must be a number");
        return;
    }
    maxValue_ = v;
    Set(value_, true);
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Slider '" + ObjectName(this) + "': value must be a number; kept " + FormatFloat(value_));
        return;
    }
    // A range given upside down still bounds the value rather than failing.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    const float clamped = std::clamp(v, lo, hi);
    // The clamped value is compared, so pushing past an end already reached notifies nobody. It
    // also ends the recursion when a listener sets the same value again.
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.InvokeFor(ObjectName(this), value_);
}

void Toggle::set_isOn(bool on) {
    if (on == isOn_) return;
    // Stored before the listeners run, so they read the new state from isOn().
    isOn_ = on;
    onValueChanged.InvokeFor(ObjectName(this), isOn_);
}

BRAINROTS_REGISTER_COMPONENT(Text)
BRAINROTS_REGISTER_COMPONENT(Image)
BRAINROTS_REGISTER_COMPONENT(Button)
BRAINROTS_REGISTER_COMPONENT(Slider)
BRAINROTS_REGISTER_COMPONENT(Toggle)

bool OnScreen(const Component& widget) {
    return widget.gameObject() && widget.gameObject()->GetComponentInParent<Canvas>() != nullptr;
}

namespace {
bool escapeHandled = false;  // this frame's Escape has pressed its button
}  // namespace

void EscapeKeyPress::Update() {
    // The first component updated in the frame acts for all of them, so the order of updates does
    // not decide which button is pressed.
    if (escapeHandled || !Input::GetKeyDown(KeyCode::Escape)) return;
    // Set before the press and even when no button is found, so an EscapeKeyPress that becomes
    // active during the press does not answer the same key.
    escapeHandled = true;
    Button* top = nullptr;
    for (EscapeKeyPress* e : FindObjectsOfType<EscapeKeyPress>()) {
        if (!e->enabled()) continue;
        Button* b = e->gameObject()->GetComponent<Button>();
        if (b && b->isActiveAndEnabled() && b->interactable) top = b;
    }
    // Pressed after the loop, because the click may change the objects being searched.
    if (top) top->Press();
}

void EscapeKeyPress::EndFrame() { escapeHandled = false; }

BRAINROTS_REGISTER_COMPONENT(Canvas)
BRAINROTS_REGISTER_COMPONENT(EscapeKeyPress)
