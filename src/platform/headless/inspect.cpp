/*
 * Walks a scenario path to a node and prints or writes what the node stands for. Resolve picks the
 * start, a listed static or a live component, and hands it to Step once for each remaining part of
 * the path; the first failing step ends the walk with its error. Value nodes hold text computed at
 * that moment, while Object and Field nodes point at live engine memory, so they must not outlive
 * their owner. Assign prefers a setter stored in the node and otherwise writes straight into the
 * field.
 */
#include "platform/headless/inspect.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace {

// Null gives the default node instead of an Object node. Print and Step rely on this, since they
// use the pointer of an Object node without testing it.
InspectNode ObjectNode(Object* o) {
    InspectNode n;
    if (!o) return n;
    n.kind = InspectNode::Kind::Object;
    n.object = o;
    return n;
}

// The text is a snapshot, and the node has no setter unless the caller adds one, so by itself it
// can be read but not assigned. The numeric flag decides how IsNumeric and IsText answer.
InspectNode ValueNode(std::string text, bool numeric) {
    InspectNode n;
    n.kind = InspectNode::Kind::Value;
    n.value = std::move(text);
    n.numeric = numeric;
    return n;
}

InspectNode FieldNode(const FieldView& f) {
    InspectNode n;
    // A reference is followed at once, so the next step of the path works on the object it refers
    // to. The result is no longer a Field node, and Assign therefore refuses to point the
    // reference elsewhere.
    if (f.ops->kind == FieldKind::Reference) return ObjectNode(f.ops->getRef(f.ptr));
    n.kind = InspectNode::Kind::Field;
    n.field = f;
    return n;
}


// A computed value that a `set field` line may write: parsed as the field type T, then handed
// to the owner's setter.
template <class T>
InspectNode SettableNode(const T& now, std::function<void(const T&)> set) {
    // Numeric is false because the text as a whole, such as the three numbers of a vector, is not
    // one number. Step can still take x, y or z out of a vector's text.
    InspectNode n = ValueNode(OpsOf<T>().toText(&now), false);
    n.assign = [set = std::move(set)](const std::string& text, std::string* error) {
        // The text is parsed into a temporary, so text that does not fit never reaches the owner's
        // setter.
        T v{};
        if (!OpsOf<T>().fromText(&v, text)) {
            if (error) *error = "\"" + text + "\" does not fit the field's type (" + OpsOf<T>().typeName + ")";
            return false;
        }
        set(v);
        return true;
    };
    return n;
}

// An element of a list that has no address of its own (a list of flags).
InspectNode ElementNode(const FieldView& list, std::size_t index) {
    const FieldOps& ops = *list.ops;
    // Elements of every kind except Bool are marked numeric here; flags compare as text.
    InspectNode n = ValueNode(ops.elementText(list.ptr, index), ops.element && ops.element->kind != FieldKind::Bool);
    void* ptr = list.ptr;
    // With no element address to keep, the setter remembers the list's address and the index. The
    // list must still exist when the setter runs.
    n.assign = [&ops, ptr, index](const std::string& text, std::string* error) {
        if (ops.setElementText(ptr, index, text)) return true;
        if (error) *error = "\"" + text + "\" does not fit the list's elements (" + ops.element->typeName + ")";
        return false;
    };
    return n;
}

// The object's place and turn, written the way the engine moves it.
InspectNode PositionNode(Transform* t) {
    // The transform is held through a Ref and asked for again at the time of the write; if it
    // yields null, nothing is moved.
    return SettableNode<Vector3>(t->position(), [r = Ref<Transform>(t)](const Vector3& v) {
        if (Transform* tr = r.get()) Inspector::MoveTo(*tr, v);
    });
}
InspectNode EulerNode(Transform* t) {
    return SettableNode<Vector3>(t->eulerAngles(), [r = Ref<Transform>(t)](const Vector3& v) {
        // The text holds Euler angles, but the transform is turned by a quaternion, so the
        // conversion happens here.
        if (Transform* tr = r.get()) Inspector::TurnTo(*tr, QuaternionFromEuler(v));
    });
}

// The table of a class, for its names (none for a class of statics only).
const TypeReflection& TableOf(const ComponentType& type) {
    return type.reflection ? type.reflection(nullptr) : TypeReflection::Empty();
}

// The statics a class lists, gathered once per class: their places never change.
const Reflector* StaticsOf(const ComponentType& type) {
    if (!type.reflectStatics) return nullptr;
    static std::unordered_map<const ComponentType*, Reflector> listed;
    // The entry is created empty and filled only when it is new, so later calls skip the listing.
    // Returning its address is sound because unordered_map keeps elements in place when it grows.
    auto [it, added] = listed.try_emplace(&type);
    if (added) {
        // Has to be set before reflectStatics runs, as that call does the listing.
        it->second.wantMethods = false;
        type.reflectStatics(it->second);
    }
    return &it->second;
}

std::string NearestHint(const std::string& name, const std::vector<std::string>& names) {
    // Offers a single name, the first that NearestNames returns, and adds nothing when there is
    // none.
    auto near = NearestNames(name, names);
    return near.empty() ? "" : "; did you mean: " + near[0] + "?";
}

}  // namespace

std::vector<Component*> Inspector::ActiveComponents(const ComponentType& type) {
    std::vector<Component*> out;
    // The order of this walk gives the numbers in Class#N. Disabled components and those being
    // destroyed are left out, so the numbers shift: with three components and the second one
    // disabled, #1 is the third.
    World::Get().ForEachActiveObject([&](GameObject* go) {
        for (const auto& c : go->components())
            if (type.isInstance(c.get()) && c->enabled() && !c->life().destroying) out.push_back(c.get());
    });
    return out;
}

Component* Inspector::Root(const ComponentType& type, int index) {
    // A negative index means that the path gave no number. The class's published instance is then
    // preferred, without the enabled and destroying checks of ActiveComponents, so Class and
    // Class#0 can be different components. Without a published instance, the first active one is
    // taken.
    if (index < 0 && type.publishedInstance) {
        if (Component* c = type.publishedInstance()) return c;
    }
    auto all = ActiveComponents(type);
    const std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
    return i < all.size() ? all[i] : nullptr;
}

InspectResult Inspector::Resolve(const ScenarioPath& path) {
    const ComponentType* type = ComponentRegistry::Find(path.root);
    if (!type) return {std::nullopt, "unknown type \"" + path.root + "\""};
    std::size_t first = 0;
    InspectNode at;
    // Class.staticField when the class lists a static of that name.
    if (path.rootIndex < 0 && !path.steps.empty() && !path.steps[0].IsIndex()) {
        // Statics are tried before any component is looked for, so they can be read while no
        // component of the class is active, and they win over an instance field of the same name.
        // A path with a number, Class#N, skips them.
        const Reflector* statics = StaticsOf(*type);
        if (const FieldView* f = statics ? statics->findField(path.steps[0].field) : nullptr) {
            at = FieldNode(*f);
            // The static has used up the first step, so the loop below starts at the second.
            first = 1;
        }
    }
    if (first == 0) {
        Component* c = Root(*type, path.rootIndex);
        if (!c) {
            std::string what = path.rootIndex >= 0 ? path.root + "#" + std::to_string(path.rootIndex) : path.root;
            return {std::nullopt, "no active " + what};
        }
        at = ObjectNode(c);
    }
    std::string where = path.root + (path.rootIndex >= 0 ? "#" + std::to_string(path.rootIndex) : "");
    if (first == 1) where += "." + path.steps[0].field;
    // where is the text of the path walked so far, for error messages. For Root.items[2].name with
    // no static involved, it is Root, then Root.items, then Root.items[2] as the three steps are
    // made. A path without steps returns the root itself.
    for (std::size_t i = first; i < path.steps.size(); ++i) {
        InspectResult next = Step(at, path.steps[i], where);
        if (!next.node) return next;
        at = *next.node;
        where += path.steps[i].IsIndex() ? "[" + std::to_string(path.steps[i].index) + "]" : "." + path.steps[i].field;
    }
    return {at, ""};
}

InspectResult Inspector::Step(const InspectNode& at, const ScenarioPathStep& step, const std::string& where) {
    auto fail = [&](const std::string& why) { return InspectResult{std::nullopt, why}; };
    // Each kind but Object returns from inside the switch; Object leaves it and is handled below.
    switch (at.kind) {
        case InspectNode::Kind::None: return fail(where + " is none");
        case InspectNode::Kind::Value: {
            // A computed vector (an object's position or eulerAngles) offers x, y and z.
            if (!step.IsIndex() && (step.field == "x" || step.field == "y" || step.field == "z")) {
                // The text must be exactly three numbers. For "1 2.5 -3" the step y gives 2.5. A
                // fourth word leaves the stream short of its end, so a quaternion's text is
                // refused, and strtod must use up each whole word, so "2m" is no number.
                std::istringstream in(at.value);
                std::string parts[3];
                auto number = [](const std::string& w) {
                    char* end = nullptr;
                    std::strtod(w.c_str(), &end);
                    return !w.empty() && end == w.c_str() + w.size();
                };
                if (in >> parts[0] >> parts[1] >> parts[2] && in.eof() && number(parts[0]) && number(parts[1]) &&
                    number(parts[2]))
                    return {ValueNode(parts[step.field == "x" ? 0 : step.field == "y" ? 1 : 2], true), ""};
            }
            return fail(where + " is a value, it has no " +
                        (step.IsIndex() ? "index" : "field \"" + step.field + "\""));
        }
        case InspectNode::Kind::List: {
            if (!step.IsIndex()) {
                if (step.field == "length") return {ValueNode(std::to_string(at.list.size()), true), ""};
                return fail(where + " is a list: use length or [i]");
            }
            // Valid indexes run from 0 to length - 1: in a list of 3, [2] is the last and [3]
            // fails.
            if (static_cast<std::size_t>(step.index) >= at.list.size())
                return fail(where + "[" + std::to_string(step.index) + "] is past the end (length " +
                            std::to_string(at.list.size()) + ")");
            return {ObjectNode(at.list[static_cast<std::size_t>(step.index)]), ""};
        }
        case InspectNode::Kind::Field: {
            const FieldOps& ops = *at.field.ops;
            if (ops.kind == FieldKind::List) {
                const std::size_t n = ops.size(at.field.ptr);
                if (!step.IsIndex()) {
                    if (step.field == "length") return {ValueNode(std::to_string(n), true), ""};
                    return fail(where + " is a list: use length or [i]");
                }
                if (static_cast<std::size_t>(step.index) >= n)
                    return fail(where + "[" + std::to_string(step.index) + "] is past the end (length " +
                                std::to_string(n) + ")");
                // A list type without an at function cannot give the address of an element, so the
                // node reads and writes through the list instead.
                if (!ops.at) return {ElementNode(at.field, static_cast<std::size_t>(step.index)), ""};
                // The element becomes a field view of its own, with the list's name but its own
                // address and operations. FieldNode then follows it when the elements are
                // references.
                FieldView elem{at.field.name, ops.at(at.field.ptr, static_cast<std::size_t>(step.index)), ops.element};
                return {FieldNode(elem), ""};
            }
            if (ops.kind == FieldKind::Struct && !step.IsIndex()) {
                if (auto f = FindStructField(at.field.ptr, ops, step.field)) return {FieldNode(*f), ""};
                // The names are gathered only after the lookup has failed, to build the hint.
                std::vector<std::string> names;
                ForEachStructField(at.field.ptr, ops, [&](const FieldView& f) { names.push_back(f.name); });
                return fail(where + " has no field \"" + step.field + "\"" + NearestHint(step.field, names));
            }
            // The parts of a vector field come back as plain values, so x alone can be read but
            // not assigned; a write has to give the whole vector.
            if (ops.kind == FieldKind::Vector3 && !step.IsIndex()) {
                const Vector3& v = *static_cast<const Vector3*>(at.field.ptr);
                if (step.field == "x") return {ValueNode(FormatFloat(v.x), true), ""};
                if (step.field == "y") return {ValueNode(FormatFloat(v.y), true), ""};
                if (step.field == "z") return {ValueNode(FormatFloat(v.z), true), ""};
            }
            return fail(where + " is a value, it has no " +
                        (step.IsIndex() ? "index" : "field \"" + step.field + "\""));
        }
        case InspectNode::Kind::Object: break;
    }
    Object* o = at.object;
    if (step.IsIndex()) return fail(where + " is not a list");
    const std::string& name = step.field;
    GameObject* go = dynamic_cast<GameObject*>(o);
    Component* comp = dynamic_cast<Component*>(o);
    // These fixed names are tested before the reflected fields, so a reflected field called
    // enabled, gameObject or transform cannot be reached by a path.
    if (comp) {
        if (name == "enabled") return {ValueNode(comp->enabled() ? "true" : "false", false), ""};
        if (name == "gameObject") return {ObjectNode(comp->gameObject()), ""};
        if (name == "transform") return {ObjectNode(comp->transform()), ""};
        if (auto* t = dynamic_cast<Transform*>(comp)) {
            // Written through the setters, so the move is seen by physics and by the children.
            const Ref<Transform> ref(t);
            // Runs after each local setter below so that physics takes over the new place, turn or
            // scale. The Ref is tested again because the write can come later than this step.
            auto moved = [ref] {
                if (ref) Physics::SyncTransforms();
            };
            if (name == "localPosition")
                return {SettableNode<Vector3>(t->localPosition(),
                                              [ref, moved](const Vector3& v) {
                                                  if (ref) ref->set_localPosition(v);
                                                  moved();
                                              }),
                        ""};
            if (name == "localRotation")
                return {SettableNode<Quaternion>(t->localRotation(),
                                                 [ref, moved](const Quaternion& q) {
                                                     if (ref) ref->set_localRotation(q);
                                                     moved();
                                                 }),
                        ""};
            if (name == "localScale")
                return {SettableNode<Vector3>(t->localScale(),
                                              [ref, moved](const Vector3& v) {
                                                  if (ref) ref->set_localScale(v);
                                                  moved();
                                              }),
                        ""};
        }
        if (auto f = FindField(*comp, name)) return {FieldNode(*f), ""};
        // From here a component answers for its game object, but only for the names in this list.
        // Another component on the same object needs gameObject in the path first, because its
        // type name is refused here with the component's own fields as hints.
        go = comp->gameObject();
        if (name != "name" && name != "tag" && name != "layer" && name != "activeSelf" && name != "activeInHierarchy" &&
            name != "position" && name != "eulerAngles" && name != "children") {
            std::vector<std::string> names{"enabled", "gameObject", "transform"};
            ForEachField(*comp, [&](const FieldView& f) { names.push_back(f.name); });
            return fail(comp->componentType().name + " has no field \"" + name + "\"" + NearestHint(name, names));
        }
    }
    if (go) {
        if (name == "name") return {ValueNode(go->name, false), ""};
        if (name == "tag") return {ValueNode(go->tag, false), ""};
        if (name == "layer") return {ValueNode(std::to_string(go->layer), true), ""};
        if (name == "activeSelf") return {ValueNode(go->activeSelf() ? "true" : "false", false), ""};
        if (name == "activeInHierarchy") return {ValueNode(go->activeInHierarchy() ? "true" : "false", false), ""};
        if (name == "position") return {PositionNode(go->transform()), ""};
        if (name == "eulerAngles") return {EulerNode(go->transform()), ""};
        if (name == "transform") return {ObjectNode(go->transform()), ""};
        if (name == "children") {
            InspectNode n;
            n.kind = InspectNode::Kind::List;
            // Direct children only, gathered now: a child added later is not in this node's list.
            for (Transform* t : go->transform()->children()) n.list.push_back(t->gameObject());
            return {n, ""};
        }
        // A component of the object by type name.
        if (const ComponentType* t = ComponentRegistry::Find(name))
            if (Component* c = go->GetComponentByType(*t)) return {ObjectNode(c), ""};
        // Component type names are accepted above but are not part of this hint list. The list
        // must follow the names tested in this block.
        static const std::vector<std::string> objectNames{
            "name",     "tag",         "layer",    "activeSelf", "activeInHierarchy",
            "position", "eulerAngles", "children", "transform"};
        return fail("object '" + go->name + "' has no field \"" + name + "\"" + NearestHint(name, objectNames));
    }
    // A material shows what a player sees of it (its main texture).
    if (auto* material = dynamic_cast<Material*>(o)) {
        // The reflector is local, but FieldNode copies the view it finds, so the node stays valid
        // after the reflector is gone. An unknown name goes on to the name test at the end.
        Reflector r = ReflectOf(*material);
        if (const FieldView* f = r.findField(name)) return {FieldNode(*f), ""};
    }
    // A catalogue asset: the fields its type lists.
    if (auto* asset = dynamic_cast<Asset*>(o)) {
        // Looked up by the asset's dynamic type, so a derived asset finds its own entry. An asset
        // whose type is not registered or lists no fields can still give its name at the end.
        if (const AssetType* type = AssetRegistry::Find(typeid(*asset)); type && type->reflect) {
            const TypeReflection& table = type->reflection(*asset);
            const auto relist = [&](Reflector& r) { type->reflect(*asset, r); };
            // The listed fields come before the built-in name, so a type that lists a field called
            // name shows that one.
            if (auto f = FindFieldOf(table, asset, name, relist)) return {FieldNode(*f), ""};
            if (name == "name") return {ValueNode(o->name, false), ""};
            std::vector<std::string> names{"name"};
            ForEachFieldOf(table, asset, relist, [&](const FieldView& f) { names.push_back(f.name); });
            return fail(where + " (" + type->name + ") has no field \"" + name + "\"" + NearestHint(name, names));
        }
    }
    // Reached by objects that no branch above answered for, among them a component without a game
    // object.
    if (name == "name") return {ValueNode(o->name, false), ""};
    return fail(where + " has no field \"" + name + "\"");
}

std::string Inspector::Print(const InspectNode& node) {
    switch (node.kind) {
        case InspectNode::Kind::None: return "none";
        case InspectNode::Kind::Value: return node.value;
        case InspectNode::Kind::Object: {
            // A component prints as the name of its game object, so a reference to a component and
            // one to its object read the same in a comparison.
            if (auto* c = dynamic_cast<Component*>(node.object))
                return c->gameObject() ? c->gameObject()->name : c->name;
            return node.object->name;
        }
        case InspectNode::Kind::List: return std::to_string(node.list.size()) + " objects";
        case InspectNode::Kind::Field: {
            const FieldOps& ops = *node.field.ops;
            // A type's own text form comes first; the list and struct forms are for types that
            // have none.
            if (ops.toText) return ops.toText(node.field.ptr);
            if (ops.kind == FieldKind::List) return "list of " + std::to_string(ops.size(node.field.ptr));
            if (ops.kind == FieldKind::Struct) {
                // A record prints as its fields' values in order, like a vector.
                std::string out;
                // Each value goes through FieldNode and Print again, so nested records are
                // flattened and a reference shows its object's name. A record holding 3 and true
                // prints as "3 true".
                ForEachStructField(node.field.ptr, ops,
                                   [&](const FieldView& f) { out += (out.empty() ? "" : " ") + Print(FieldNode(f)); });
                return out;
            }
            return ops.typeName;
        }
    }
    return "";
}

bool Inspector::IsNumeric(const InspectNode& node) {
    // A computed value carries its own flag; a field is judged by its kind.
    if (node.kind == InspectNode::Kind::Value) return node.numeric;
    if (node.kind != InspectNode::Kind::Field) return false;
    const FieldKind k = node.field.ops->kind;
    return k == FieldKind::Int || k == FieldKind::Float || k == FieldKind::Double;
}

bool Inspector::IsText(const InspectNode& node) {
    // A computed flag such as enabled counts as text because it is not numeric, while a field of
    // kind Bool is neither text nor numeric.
    if (node.kind == InspectNode::Kind::Value) return !node.numeric;
    return node.kind == InspectNode::Kind::Field && node.field.ops->kind == FieldKind::String;
}

bool Inspector::Assign(const InspectNode& node, const std::string& text, std::string* error) {
    // The setter must be tried before the kind is tested: position and its like are Value nodes,
    // which the next test would refuse.
    if (node.assign) return node.assign(text, error);
    if (node.kind != InspectNode::Kind::Field) {
        if (error) *error = "only fields can be set";
        return false;
    }
    const FieldOps& ops = *node.field.ops;
    // This writes straight to the field's memory, so no setter of the owner hears of the change. A
    // kind with no fromText is refused with the same message as text that does not fit.
    if (!ops.fromText || !ops.fromText(node.field.ptr, text)) {
        if (error) *error = "\"" + text + "\" does not fit the field's type (" + ops.typeName + ")";
        return false;
    }
    return true;
}

void Inspector::MoveTo(Transform& transform, const Vector3& position) {
    transform.set_position(position);
    // Without this call physics would go on with the old place until something else synchronised
    // it.
    Physics::SyncTransforms();
}

void Inspector::TurnTo(Transform& transform, const Quaternion& rotation) {
    transform.set_rotation(rotation);
    Physics::SyncTransforms();
}

Object* Inspector::AsObject(const InspectNode& node) {
    // Kinds without a single object, lists included, give null, so callers have to test the
    // result.
    return node.kind == InspectNode::Kind::Object ? node.object : nullptr;
}

std::vector<std::string> Inspector::FieldNamesOf(const ComponentType& type) {
    // Works from the class table and needs no live instance. The three names put first are the
    // ones Step answers for every component; names borrowed from the game object, such as
    // position, are not listed.
    std::vector<std::string> out{"enabled", "gameObject", "transform"};
    for (const TypeReflection::Field& f : TableOf(type).fields()) out.push_back(f.name);
    return out;
}

std::vector<std::string> Inspector::StaticNamesOf(const ComponentType& type) {
    std::vector<std::string> out;
    // A class that lists no statics gives an empty result.
    if (const Reflector* statics = StaticsOf(type))
        for (const FieldView& f : statics->fields) out.push_back(f.name);
    return out;
}

std::vector<std::string> Inspector::MethodNamesOf(const ComponentType& type) {
    std::vector<std::string> out;
    // Methods come from the class table, since the gathered statics are listed with methods turned
    // off.
    for (const MethodInfo& m : TableOf(type).methods()) out.push_back(m.name);
    return out;
}

std::vector<std::string> Inspector::TypeNames() {
    std::vector<std::string> out;
    // The names keep the registry's order and are not sorted here.
    for (const ComponentType* t : ComponentRegistry::All()) out.push_back(t->name);
    return out;
}
