#pragma once
// Reading and writing the game's state by path, the way scenario lines name it:
//   Type | Type#N | Class.staticField, then .field and [i] steps.
// Objects offer name, tag, layer, activeSelf, activeInHierarchy, position, eulerAngles, children;
// components offer enabled, gameObject, transform and every field their reflect() lists, and so
// do the catalogue assets that fields refer to. Setting a position or rotation moves the object
// the way a teleport does: physics and navigation are told.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/headless/scenario.h"

class GameObject;
class Component;
class Transform;
struct ComponentType;

// Where a path ends: an object or component, a reflected field, a computed value, or none.
struct InspectNode {
    enum class Kind { None, Object, Field, Value, List } kind = Kind::None;
    Object* object = nullptr;   // Kind::Object
    FieldView field;            // Kind::Field (a reflected field)
    std::string value;          // Kind::Value (computed: printed text)
    bool numeric = false;       // Kind::Value holds a number
    std::vector<Object*> list;  // Kind::List (e.g. an object's children)
    // Kind::Value that can be set: through the owner's setter (a position moves the object the
    // way the engine moves it), or an element of a list that has no address (flags).
    std::function<bool(const std::string& text, std::string* error)> assign;
};

struct InspectResult {
    std::optional<InspectNode> node;
    std::string error;  // why the path does not resolve (a missing field, none on the way, ...)
};

class Inspector {
public:
    // Active components of a type in scene order (object active in the hierarchy, enabled).
    static std::vector<Component*> ActiveComponents(const ComponentType& type);
    // The component a root names: the published instance, else the first active one; with #N the
    // Nth active one (from 0).
    static Component* Root(const ComponentType& type, int index);

    static InspectResult Resolve(const ScenarioPath& path);
    // The value printed as checks compare it; "none" for a missing reference.
    static std::string Print(const InspectNode& node);
    static bool IsNumeric(const InspectNode& node);
    static bool IsText(const InspectNode& node);
    // Assigns a scalar field from its text form (numbers, bools, texts, vectors, "none").
    static bool Assign(const InspectNode& node, const std::string& text, std::string* error);
    // The object or component a node stands for (for `@PATH` arguments and teleport targets).
    static Object* AsObject(const InspectNode& node);
    // Moves an object the way a teleport does: the transform's setters, then physics takes the
    // move in at once (navigation agents follow a moved object by themselves).
    static void MoveTo(Transform& transform, const Vector3& position);
    static void TurnTo(Transform& transform, const Quaternion& rotation);

    // Names for "did you mean" hints.
    static std::vector<std::string> FieldNamesOf(const ComponentType& type);
    static std::vector<std::string> StaticNamesOf(const ComponentType& type);
    static std::vector<std::string> MethodNamesOf(const ComponentType& type);
    static std::vector<std::string> TypeNames();

private:
    static InspectResult Step(const InspectNode& at, const ScenarioPathStep& step, const std::string& where);
};
