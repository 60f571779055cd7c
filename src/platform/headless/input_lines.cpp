/*
 * Carries out one scenario input line at a time by turning it into a held control, a tap, a key
 * press or a move of the player. Each overload checks its line first and returns a failure with
 * what was needed and what was found, before anything is pressed or moved. Paths are resolved
 * through Inspector to an object, and taps aimed at the world go through TapWorldPoint, which
 * projects them with the main camera. State lives in TouchControls, InputDevice and the world, not
 * here.
 */
#include "platform/headless/input_lines.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/headless/inspect.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/screen_hit.h"

namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The opening quote comes with the separator and the closing one with the name, so the names a and
// b give "a", "b" and an empty list gives an empty string.
std::string Quoted(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}

// The leading semicolon lets callers append the result straight to their message; with no near
// name nothing is added.
std::string Hint(const std::string& word, const std::vector<std::string>& names) {
    auto near = NearestNames(word, names);
    return near.empty() ? "" : "; did you mean: " + Join(near) + "?";
}

std::string PointText(const Vector3& p) { return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z); }

// The Nth (from 0) active object with this tag, in scene order.
GameObject* TaggedObject(const std::string& tag, int index, int* count = nullptr) {
    GameObject* found = nullptr;
    int seen = 0;
    World::Get().ForEachActiveObject([&](GameObject* go) {
        if (!go->CompareTag(tag)) return;
        // The walk goes on after the match so that count ends as the total for the tag. With two
        // tagged objects and index 2, seen passes 0 and 1, found stays null and count becomes 2.
        if (seen == index) found = go;
        ++seen;
    });
    if (count) *count = seen;
    return found;
}

// Where a path points, as a place in the world: an object, or a component's object.
struct Place {
    bool ok = false;
    Vector3 position{0, 0, 0};
    std::string error;
};

// The object a path names, or a component's object; none with `error` set.
GameObject* ObjectOfPath(const ScenarioPath& path, std::string& error) {
    InspectResult r = Inspector::Resolve(path);
    if (!r.node) {
        error = r.error;
        return nullptr;
    }
    // A node that is a value, a list or none gives null here, and dynamic_cast of null is null
    // again, so these paths all reach the error below.
    Object* o = Inspector::AsObject(*r.node);
    GameObject* go = dynamic_cast<GameObject*>(o);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
    if (!go) error = path.text + " is " + Inspector::Print(*r.node) + ", not an object";
    return go;
}

Place PlaceOfPath(const ScenarioPath& path) {
    std::string error;
    GameObject* go = ObjectOfPath(path, error);
    if (!go) return {false, {}, error};
    return {true, go->transform()->position(), ""};
}

// The rectangle of the widget on `go`, when it is drawn on the screen (under a Canvas).
const ScreenRect* OnScreenRect(const GameObject* go) {
    // The first kind found wins, so an object with both a Button and an Image gives the button's
    // rectangle. The pointer leads into the component itself and is good only while that component
    // exists. Null tells the touch line to treat the object as part of the world.
    if (!go->GetComponentInParent<Canvas>()) return nullptr;
    if (const Button* b = go->GetComponent<Button>()) return &b->rect;
    if (const Image* i = go->GetComponent<Image>()) return &i->rect;
    if (const Slider* s = go->GetComponent<Slider>()) return &s->rect;
    if (const Toggle* t = go->GetComponent<Toggle>()) return &t->rect;
    if (const Text* t = go->GetComponent<Text>()) return &t->rect;
    return nullptr;
}

// Declared ahead because the touch line uses it before its body appears. Both unnamed namespace
// blocks in one source file are the same namespace, so this is the function defined further down.
InputLineOutcome TapWorldPoint(const Vector3& world);

}  // namespace

InputLineOutcome RunInputLine(const AxisLine& line) {
    if (!TouchControls::HasAxis(line.name))
        return InputLineOutcome::Fail("an input axis (" + Quoted(TouchControls::AxisNames()) + ")",
                                      "no axis \"" + line.name + "\"" + Hint(line.name, TouchControls::AxisNames()));
    const float value = static_cast<float>(line.value);
    // The check is made after narrowing to float: 1e39 is finite as a double but infinite as a
    // float, and is refused here before the axis changes.
    if (!std::isfinite(value)) return InputLineOutcome::Fail("a finite axis value", FormatDouble(line.value));
    TouchControls::SetAxis(line.name, value);
    return InputLineOutcome::Pass();
}

InputLineOutcome RunInputLine(const ButtonLine& line) {
    if (!TouchControls::HasButton(line.name))
        return InputLineOutcome::Fail(
            "an input button (" + Quoted(TouchControls::ButtonNames()) + ")",
            "no button \"" + line.name + "\"" + Hint(line.name, TouchControls::ButtonNames()));
    if (line.down) TouchControls::SetButtonDown(line.name);
    else TouchControls::SetButtonUp(line.name);
    return InputLineOutcome::Pass();
}

InputLineOutcome RunInputLine(const TouchLine& line) {
    if (line.widget) {
        std::string error;
        GameObject* go = ObjectOfPath(*line.widget, error);
        if (!go) return InputLineOutcome::Fail("a widget at " + line.widget->text, error);
        // A widget is tapped at the centre of its rectangle without going through the camera.
        if (const ScreenRect* rect = OnScreenRect(go)) {
            InputDevice::Tap(ScreenUI::CentreOf(*rect));
            return InputLineOutcome::Pass();
        }
        // Not a widget on the screen: the object in the world, where the main camera sees it.
        return TapWorldPoint(go->transform()->position());
    }
    const Vector2 at{static_cast<float>(line.x), static_cast<float>(line.y)};
    // A negative result means that the tap was not accepted, which is reported as a bad point.
    if (InputDevice::Tap(at) < 0) return InputLineOutcome::Fail("a screen point", "a point that is not a number");
    return InputLineOutcome::Pass();
}

InputLineOutcome RunInputLine(const KeyLine& line) {
    std::optional<KeyCode> key = KeyCodeFromName(line.name);
    // None is a member of the enum, so its name can be looked up, but it is no key to press and is
    // refused like an unknown name.
    if (!key || *key == KeyCode::None) {
        std::vector<std::string> names;
        for (std::string_view n : EnumMemberNames(KeyCode{})) names.emplace_back(n);
        return InputLineOutcome::Fail("a key name (H, Escape, Space, ...)",
                                      "no key \"" + line.name + "\"" + Hint(line.name, names));
    }
    InputDevice::TapKey(*key);
    return InputLineOutcome::Pass();
}

InputLineOutcome RunInputLine(const TouchWorldLine& line) {
    Vector3 world{0, 0, 0};
    // The target is either a point or a path; std::get below would throw for any other
    // alternative, so a new kind of target needs its own branch here.
    if (const auto* p = std::get_if<ScenarioPoint>(&line.target)) {
        world = {static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z)};
    } else {
        const ScenarioPath& path = std::get<ScenarioPath>(line.target);
        Place place = PlaceOfPath(path);
        if (!place.ok) return InputLineOutcome::Fail("an object at " + path.text, place.error);
        world = place.position;
    }
    return TapWorldPoint(world);
}

namespace {

InputLineOutcome TapWorldPoint(const Vector3& world) {
    Camera* camera = Camera::main();
    if (!camera) return InputLineOutcome::Fail("a main camera (an active camera tagged \"MainCamera\")", "none");
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Depth must be positive for the point to lie in front of the camera. Written as !(z > 0), the
    // test also refuses a NaN depth, which z <= 0 would let through.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y) || !(screen.z > 0))
        return InputLineOutcome::Fail("a point in front of the main camera", PointText(world) + " is behind it");
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    // The edges count as visible: at a width of 1080, x = 1080 is tapped and x = 1080.5 fails.
    if (screen.x < 0 || screen.y < 0 || screen.x > width || screen.y > height)
        return InputLineOutcome::Fail(
            "a point the main camera sees",
            PointText(world) + " is off the screen, at pixel " + FormatFloat(screen.x) + " " + FormatFloat(screen.y));
    InputDevice::Tap({screen.x, screen.y});
    return InputLineOutcome::Pass();
}

}  // namespace

InputLineOutcome RunInputLine(const TeleportLine& line) {
    // The player is the first active object with the tag. The target is worked out completely
    // before the move, so a failing line leaves the player in place.
    GameObject* player = TaggedObject("Player", 0);
    if (!player) return InputLineOutcome::Fail("an active object tagged \"Player\"", "none");
    Vector3 to{0, 0, 0};
    if (const auto* p = std::get_if<ScenarioPoint>(&line.target)) {
        to = {static_cast<float>(p->x), static_cast<float>(p->y), static_cast<float>(p->z)};
        if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z))
            return InputLineOutcome::Fail("a finite position", PointText(to));
    } else if (const auto* t = std::get_if<ScenarioTagTarget>(&line.target)) {
        // Numbers count from 0, and a negative index is taken as 0, so a failure message then
        // speaks of number 0.
        const int index = t->index < 0 ? 0 : t->index;
        int count = 0;
        GameObject* target = TaggedObject(t->tag, index, &count);
        if (!target)
            return InputLineOutcome::Fail("an active object tagged \"" + t->tag + "\" number " + std::to_string(index),
                                          std::to_string(count) + " active object(s) with that tag");
        to = target->transform()->position();
    } else {
        const ScenarioPath& path = std::get<ScenarioPath>(line.target);
        Place place = PlaceOfPath(path);
        if (!place.ok) return InputLineOutcome::Fail("an object at " + path.text, place.error);
        to = place.position;
    }
    // A jump, not a walk: the capsule does not sweep through what lies between. Physics sees
    // the move and ends and begins the trigger overlaps at its next step.
    Inspector::MoveTo(*player->transform(), to);
    return InputLineOutcome::Pass();
}
