/*
 * Turns a freshly built scene into a tree of Json values and prints that tree as text. DumpScene
 * runs the builder and, in the same callback, lets a SceneWriter walk from objects to components
 * to their reflected fields. References become paths, and a path that leads into a template also
 * puts that template on a list, which Write works through after the scene's own objects. Print
 * then decides for each value whether it fits on one line or has to be split.
 */
#include "app/scene_dump.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace {

// A JSON value kept as text at the leaves, so numbers print exactly as the engine prints them
// (the shortest text that reads back as the same float) and members keep their order.
struct Json {
    // Says which field counts: `leaf` holds finished JSON text, quotes included, `items` belongs
    // to an array and `members` to an object. A default value is the leaf null.
    enum class Kind { Leaf, Array, Object } kind = Kind::Leaf;
    std::string leaf = "null";
    std::vector<std::pair<std::string, Json>> members;
    std::vector<Json> items;

    // The braces fill the fields in the order they are declared: kind, leaf, members, items.
    // Moving a field means changing each such list.
    static Json Array() { return {Kind::Array, {}, {}, {}}; }
    static Json Object() { return {Kind::Object, {}, {}, {}}; }
    // Does not look for an existing key: adding the same one twice prints it twice.
    void add(std::string key, Json value) { members.emplace_back(std::move(key), std::move(value)); }
    void push(Json value) { items.push_back(std::move(value)); }
};

// Bytes that are not valid UTF-8 become the replacement character; with the library's default
// handler dump would throw on them. Valid non-ASCII letters stay as they are.
std::string Quote(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Json Text(const std::string& text) { return {Json::Kind::Leaf, Quote(text), {}, {}}; }
Json Bool(bool value) { return {Json::Kind::Leaf, value ? "true" : "false", {}, {}}; }
Json Null() { return {}; }

// A number as printed ("1.5", "-2", "1e+20"); not-a-number and the infinities have no JSON
// number, so they print as text.
Json Number(const std::string& text) {
    // The parsed value is thrown away: from_chars only proves that the text is a number, and the
    // text itself is what gets printed.
    double v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be used up, so "12x" is quoted. from_chars also accepts "nan" and "inf",
    // and the search for an n or an i sends those to the quoted form.
    const bool plain = !text.empty() && ec == std::errc() && ptr == end &&
                       text.find_first_of("ni") == std::string::npos;
    return plain ? Json{Json::Kind::Leaf, text, {}, {}} : Text(text);
}

// "1 2 3" (a vector, a rotation, a colour) as [1, 2, 3].
Json Numbers(const std::string& text) {
    Json out = Json::Array();
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        // Empty pieces are skipped, so a double or trailing space adds no item.
        if (end > pos) out.push(Number(text.substr(pos, end - pos)));
        pos = end + 1;
    }
    return out;
}

// Compact when it fits on a line, else one member or item per line.
constexpr std::size_t kLineWidth = 110;

// The one-line form. Print uses it both to measure a value and to write it, so the width tested is
// the width printed.
std::string Compact(const Json& j) {
    switch (j.kind) {
        case Json::Kind::Leaf: return j.leaf;
        case Json::Kind::Array: {
            std::string s = "[";
            for (std::size_t i = 0; i < j.items.size(); ++i) s += (i ? ", " : "") + Compact(j.items[i]);
            return s + "]";
        }
        case Json::Kind::Object: {
            std::string s = "{";
            for (std::size_t i = 0; i < j.members.size(); ++i)
                s += (i ? ", " : "") + Quote(j.members[i].first) + ": " + Compact(j.members[i].second);
            return s + "}";
        }
    }
    return j.leaf;
}

// `indent` is the column of the closing bracket, and `used` counts the characters already on the
// line. For a top-level "name" the pad takes 2 and the quoted key with its colon and space 8, so a
// value of up to 100 characters stays on that line. A following comma is not counted.
void Print(const Json& j, std::ostream& out, int indent, std::size_t used) {
    const std::string compact = Compact(j);
    // A leaf or an empty list has nothing to split, so it goes on one line even when it is too
    // wide.
    const bool empty = j.kind == Json::Kind::Leaf || (j.items.empty() && j.members.empty());
    if (empty || used + compact.size() <= kLineWidth) {
        out << compact;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    if (j.kind == Json::Kind::Array) {
        out << "[\n";
        for (std::size_t i = 0; i < j.items.size(); ++i) {
            out << pad;
            Print(j.items[i], out, indent + 2, pad.size());
            out << (i + 1 < j.items.size() ? ",\n" : "\n");
        }
        out << std::string(static_cast<std::size_t>(indent), ' ') << "]";
        return;
    }
    out << "{\n";
    for (std::size_t i = 0; i < j.members.size(); ++i) {
        const std::string key = Quote(j.members[i].first) + ": ";
        out << pad << key;
        // The value starts after the pad and the key, so both count against its width, while its
        // own lines are indented from the pad alone.
        Print(j.members[i].second, out, indent + 2, pad.size() + key.size());
        out << (i + 1 < j.members.size() ? ",\n" : "\n");
    }
    out << std::string(static_cast<std::size_t>(indent), ' ') << "}";
}

// Good for one dump: the template list fills up during the walk and is not cleared. The scene is
// held by reference and must outlive the writer.
class SceneWriter {
public:
    explicit SceneWriter(Scene& scene) : scene_(scene) {}

    Json Write() {
        Json out = Json::Object();
        out.add("scene", Text(scene_.name));
        out.add("objects", Objects(scene_.rootObjects()));
        if (Scene* kept = World::Get().persistentScene(); kept && !kept->rootObjects().empty())
            out.add("persistent", Objects(kept->rootObjects()));
        // Writing a template may name further templates: they join the end of the list.
        Json templates = Json::Array();
        // The size is read again on each round because WriteObject can append to the list. An
        // index stays valid when the vector moves its storage; an iterator would not.
        for (std::size_t i = 0; i < templates_.size(); ++i) templates.push(WriteObject(templates_[i]));
        if (!templates.items.empty()) out.add("templates", std::move(templates));
        return out;
    }

private:
    Json Objects(const std::vector<GameObject*>& roots) {
        Json list = Json::Array();
        for (GameObject* root : roots) list.push(WriteObject(root));
        return list;
    }

    // Writes one object and, by recursion, everything below it. Optional members are added only
    // when they have something to say, so a missing key means the default.
    Json WriteObject(GameObject* go) {
        Json o = Json::Object();
        o.add("name", Text(go->name));
        o.add("active", Bool(go->activeSelf()));
        // What most objects leave as it is (no tag, layer 0, no move) is left out.
        if (go->tag.str() != "Untagged") o.add("tag", Text(go->tag.str()));
        if (go->layer != 0) o.add("layer", Number(std::to_string(go->layer)));
        Json components = Json::Array();
        for (const auto& c : go->components()) {
            // A component already marked for destruction is not part of the layout any more.
            if (c->life().destroying) continue;
            // The transform becomes a member of the object itself, with no type or enabled flag,
            // and is dropped when all its fields are at their starting values.
            if (c.get() == go->transform()) {
                Json placed = Fields(*c);
                std::erase_if(placed.members, [](const auto& m) { return IsUnmoved(m.first, m.second); });
                if (!placed.members.empty()) o.add("transform", std::move(placed));
                continue;
            }
            Json entry = Json::Object();
            entry.add("type", Text(c->componentType().name));
            if (!c->enabled()) entry.add("enabled", Bool(false));
            Json fields = Fields(*c);
            // Has to run before the test for empty fields and the move into the entry, as it edits
            // the field tree in place.
            if (const auto* button = dynamic_cast<const Button*>(c.get())) AddBindingArguments(*button, fields);
            if (!fields.members.empty()) entry.add("fields", std::move(fields));
            components.push(std::move(entry));
        }
        if (!components.items.empty()) o.add("components", std::move(components));
        const auto& children = go->transform()->children();
        if (!children.empty()) {
            Json list = Json::Array();
            for (Transform* child : children) list.push(WriteObject(child->gameObject()));
            o.add("children", std::move(list));
        }
        return o;
    }

    // What a binding passes is not among its reflected fields: it is printed beside them.
    static void AddBindingArguments(const Button& button, Json& fields) {
        // Pairs the button's bindings with the reflected "bindings" list by position, so it relies
        // on both having the same order. The loop stops at the shorter of the two.
        const std::vector<ButtonBinding>& bindings = button.onClick.bindings();
        for (auto& [key, value] : fields.members) {
            if (key != "onClick") continue;
            for (auto& [inner, list] : value.members) {
                if (inner != "bindings") continue;
                for (std::size_t i = 0; i < bindings.size() && i < list.items.size(); ++i)
                    if (!bindings[i].hasObjectArgument && !bindings[i].argument.empty())
                        list.items[i].add("argument", Text(bindings[i].argument.describe()));
            }
        }
    }

    // A transform's field at its starting value: no offset, no turn, scale 1.
    static bool IsUnmoved(const std::string& field, const Json& value) {
        // Compares the printed form. Scale is tested first and returns at once, so a scale of [0,
        // 0, 0] is kept and printed, not taken for a missing offset. The four-number form is a
        // rotation that turns nothing.
        const std::string text = Compact(value);
        if (field == "localScale") return text == "[1, 1, 1]";
        return text == "[0, 0, 0]" || text == "[1, 0, 0, 0]";
    }

    // Asks the component to list its fields into a Reflector, leaving methods out. The views point
    // at the live fields, so they are read while the component still exists.
    Json Fields(Component& c) {
        Reflector r;
        r.wantMethods = false;
        c.Reflect(r);
        return FieldsOf(r);
    }

    Json FieldsOf(const Reflector& r) {
        Json o = Json::Object();
        for (const FieldView& f : r.fields) o.add(f.name, Value(f.ptr, *f.ops));
        return o;
    }

    // Converts a field by its kind, using the type's own text conversion for simple values and
    // calling itself for list elements and struct fields.
    Json Value(void* field, const FieldOps& ops) {
        switch (ops.kind) {
            case FieldKind::Bool: return Bool(ops.toText(field) == "true");
            case FieldKind::Int:
            case FieldKind::Float:
            case FieldKind::Double: return Number(ops.toText(field));
            case FieldKind::Vector2:
            case FieldKind::Vector3:
            case FieldKind::Quaternion:
            case FieldKind::Color: return Numbers(ops.toText(field));
            case FieldKind::String:
            case FieldKind::Enum:
            // A type may come without a text conversion; its field then prints as null.
            case FieldKind::Handle: return ops.toText ? Text(ops.toText(field)) : Null();
            case FieldKind::Reference: return Reference(ops.getRef(field));
            case FieldKind::List: {
                Json list = Json::Array();
                const std::size_t n = ops.size(field);
                for (std::size_t i = 0; i < n; ++i) {
                    // Elements with an address are written by their own kind, so lists of structs
                    // or references work. Without one only the element's text is available:
                    // booleans are recognised, and the rest prints as quoted text.
                    if (ops.at) list.push(Value(ops.at(field, i), *ops.element));
                    else if (ops.element->kind == FieldKind::Bool) list.push(Bool(ops.elementText(field, i) == "true"));
                    else list.push(Text(ops.elementText(field, i)));
                }
                return list;
            }
            case FieldKind::Struct: {
                Reflector inner;
                inner.wantMethods = false;
                ops.reflectStruct(field, inner);
                return FieldsOf(inner);
            }
        }
        return Null();
    }

    // Names a target in text: an object by its path, a component by path and type. The second of
    // two Buttons on Canvas/Pause prints as "Canvas/Pause:Button[1]"; a lone one has no number.
    Json Reference(Object* target) {
        if (!target) return Null();
        if (auto* go = dynamic_cast<GameObject*>(target)) return Text(PathOf(go));
        if (auto* c = dynamic_cast<Component*>(target)) {
            GameObject* go = c->gameObject();
            // A component without an object has no path, so its type name stands alone.
            if (!go) return Text(c->componentType().name);
            std::string text = PathOf(go) + ":" + c->componentType().name;
            int same = 0, index = 0;
            for (const auto& other : go->components()) {
                if (&other->componentType() != &c->componentType()) continue;
                if (other.get() == c) index = same;
                ++same;
            }
            if (same > 1) text += "[" + std::to_string(index) + "]";
            return Text(text);
        }
        // Catalogue assets, clips and the like live outside every scene.
        return Text("asset:" + target->name);
    }

    // Names from the root down, "[i]" where siblings share the name.
    std::string PathOf(GameObject* go) {
        // Climbs from the object to its root, collecting one step per level, so the steps lie in
        // reverse and are joined from the back. `root` ends as the topmost object, which decides
        // the prefix.
        std::vector<std::string> steps;
        GameObject* root = go;
        for (GameObject* at = go; at;) {
            Transform* parent = at->transform()->parent();
            std::vector<GameObject*> siblings;
            if (parent) {
                // A root's siblings are the other roots of its scene. A root without a scene gets
                // an empty list, and Step then returns its bare name.
                for (Transform* t : parent->children()) siblings.push_back(t->gameObject());
            } else if (at->scene()) {
                siblings = at->scene()->rootObjects();
            }
            steps.push_back(Step(at, siblings));
            root = at;
            at = parent ? parent->gameObject() : nullptr;
        }
        std::string path;
        if (root->isTemplate()) {
            path = "template:";
            // The whole template is listed, even when the reference points at one of its children.
            // Adding each root once also lets the loop in Write end when templates refer to each
            // other.
            if (std::find(templates_.begin(), templates_.end(), root) == templates_.end()) templates_.push_back(root);
        } else if (root->scene() == World::Get().persistentScene()) {
            path = "persistent:";
        } else if (root->scene() != &scene_) {
            path = "other:";
        }
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += (it == steps.rbegin() ? "" : "/") + *it;
        return path;
    }

    // Among siblings A, B, A the steps are "A[0]", "B" and "A[1]": the number counts only those of
    // the same name.
    static std::string Step(GameObject* go, const std::vector<GameObject*>& siblings) {
        int same = 0, index = 0;
        for (GameObject* s : siblings) {
            if (s->name != go->name) continue;
            if (s == go) index = same;
            ++same;
        }
        return same > 1 ? go->name + "[" + std::to_string(index) + "]" : go->name;
    }

    Scene& scene_;
    // Template roots in the order they were first met. PathOf appends while Write is still
    // reading.
    std::vector<GameObject*> templates_;
};

}  // namespace

// An unknown name is refused before the log or the world is touched, and the error lists the names
// that would work.
bool DumpScene(const std::string& name, std::ostream& out, std::string& error) {
    const SceneBuilder* builder = SceneRegistry::Find(name);
    if (!builder) {
        error = "no scene is named \"" + name + "\"; the scenes are:";
        for (const std::string& known : SceneRegistry::Names()) error += " " + known;
        return false;
    }
    // What went wrong in the build goes to standard error; standard output carries the scene alone.
    Log::Open(std::string(), true);
    World::Reset(WorldSettings{});
    const SceneBuilder build = *builder;
    Json scene;
    World::Get().LoadSceneFrom(name, [&](Scene& s) {
        build(s);
        // Must stay inside the callback, right after the build: once LoadSceneFrom goes on,
        // components may wake and change what is printed.
        scene = SceneWriter(s).Write();
    });
    // The tree holds only text and no pointers into the world, so it can be printed after the load
    // has finished.
    Print(scene, out, 0, 0);
    out << "\n";
    Log::Close();
    return true;
}
