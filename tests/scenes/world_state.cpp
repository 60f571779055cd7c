/*
 * Turns the live world into a flat list of text lines (object, entry, value) and hashes that text,
 * so that two runs can be compared whatever their memory addresses. A capture goes through the
 * active scene, the persistent scene and then the static fields. Each scene is walked twice: first
 * to give its objects and components their paths, then to print their fields through reflection.
 * The path table is shared by all these steps and keeps growing, so their order decides how a
 * reference from one scene into another prints. The text can be read back, which lets states from
 * separate processes be compared.
 */
#include "scenes/world_state.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace {

// "Name#i": an object's name and its place among its siblings (names repeat).
std::string Step(const GameObject& go, std::size_t index) { return go.name + "#" + std::to_string(index); }

// Counts only the components of the same type before `c`: with Button, Recorder, Button on one
// object, the second Button gives "Button#1". Two components of one type thus never share a path.
std::string ComponentStep(const GameObject& go, const Component& c) {
    const std::string& type = c.componentType().name;
    int same = 0;
    for (const auto& other : go.components()) {
        if (other.get() == &c) break;
        if (other->componentType().name == type) ++same;
    }
    return type + "#" + std::to_string(same);
}

// Serves a single capture: lines and paths pile up over the calls and nothing clears them. The
// hash is left to the caller, once the last line is in.
class Recorder {
public:
    WorldState state;

    void Scene(const ::Scene* scene) {
        if (!scene) return;
        std::vector<std::pair<const GameObject*, std::string>> order;
        const auto& roots = scene->rootObjects();
        for (std::size_t i = 0; i < roots.size(); ++i) Collect(roots[i], scene->name + "/" + Step(*roots[i], i), order);
        for (const auto& [go, path] : order) Object(*go, path);
    }

    void Statics() {
        std::vector<const ComponentType*> types = ComponentRegistry::All();
        // Sorted by name, so the record does not depend on the order in which the registry hands
        // out the classes.
        std::sort(types.begin(), types.end(),
                  [](const ComponentType* a, const ComponentType* b) { return a->name < b->name; });
        for (const ComponentType* type : types) {
            if (!type->reflectStatics) continue;
            Reflector r;
            r.wantMethods = false;
            type->reflectStatics(r);
            for (const FieldView& f : r.fields) Field("static", type->name + "." + f.name, f);
        }
    }

private:
    // Every object of the tree in scene order, its path known before any field is printed, so a
    // reference to an object later in the scene prints its path too.
    void Collect(const GameObject* go, const std::string& path,
                 std::vector<std::pair<const GameObject*, std::string>>& order) {
        paths_[go] = path;
        for (const auto& c : go->components()) paths_[c.get()] = path + ":" + ComponentStep(*go, *c);
        order.emplace_back(go, path);
        const auto& children = go->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i)
            Collect(children[i]->gameObject(), path + "/" + Step(*children[i]->gameObject(), i), order);
    }

    // One line per value: line breaks inside a text are written as \n.
    void Add(const std::string& object, std::string entry, const std::string& value) {
        // The backslash is doubled too, so a text that really holds a backslash and an "n" stays
        // distinct from one with a line break.
        std::string flat;
        for (char ch : value) {
            if (ch == '\n') flat += "\\n";
            else if (ch == '\r') flat += "\\r";
            else if (ch == '\\') flat += "\\\\";
            else flat += ch;
        }
        state.lines.push_back({object, std::move(entry), std::move(flat)});
    }

    void Object(const GameObject& go, const std::string& path) {
        Add(path, "name", go.name);
        Add(path, "tag", go.tag.str());
        Add(path, "layer", std::to_string(go.layer));
        Add(path, "activeSelf", go.activeSelf() ? "true" : "false");
        Add(path, "activeInHierarchy", go.activeInHierarchy() ? "true" : "false");
        const Vector3 position = go.transform()->position();
        Add(path, "position", FieldTextVector3(&position));
        const Quaternion rotation = go.transform()->rotation();
        Add(path, "rotation", FieldTextQuaternion(&rotation));
        for (const auto& c : go.components()) {
            const std::string step = ComponentStep(go, *c);
            Add(path, step + ".enabled", c->enabled() ? "true" : "false");
            Reflector r;
            r.wantMethods = false;
            c->Reflect(r);
            for (const FieldView& f : r.fields) Field(path, step + "." + f.name, f);
        }
    }

    // The order of the cases matters: a list or struct type with a text form of its own prints as
    // one value and is not taken apart. Lists and structs otherwise recurse, the entry growing
    // with each level, as in "Recorder#0.list[0]".
    void Field(const std::string& object, const std::string& entry, const FieldView& f) {
        const FieldOps& ops = *f.ops;
        if (ops.kind == FieldKind::Reference) {
            Add(object, entry, Describe(ops.getRef(f.ptr)));
        } else if (ops.toText) {
            Add(object, entry, ops.toText(f.ptr));
        } else if (ops.kind == FieldKind::List) {
            const std::size_t n = ops.size(f.ptr);
            // The length gets its own line, so an empty list still shows in the record.
            Add(object, entry + ".length", std::to_string(n));
            for (std::size_t i = 0; i < n; ++i) {
                const std::string at = entry + "[" + std::to_string(i) + "]";
                if (ops.at) Field(object, at, FieldView{f.name, ops.at(f.ptr, i), ops.element});
                else Add(object, at, ops.elementText(f.ptr, i));
            }
        } else if (ops.kind == FieldKind::Struct) {
            Reflector r;
            r.wantMethods = false;
            ops.reflectStruct(f.ptr, r);
            for (const FieldView& inner : r.fields) Field(object, entry + "." + inner.name, inner);
        } else {
            // Only the type's name is printed here, so a change in such a field's value does not
            // reach the hash.
            Add(object, entry, std::string("<") + ops.typeName + ">");
        }
    }

    // Where a reference points, by place: in the scenes, inside a template, or a catalogue asset.
    std::string Describe(const ::Object* target) const {
        if (!target) return "none";
        if (auto it = paths_.find(target); it != paths_.end()) return it->second;
        if (auto* asset = dynamic_cast<const Asset*>(target)) return "asset " + asset->path();
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        const auto* c = dynamic_cast<const Component*>(target);
        if (c) go = c->gameObject();
        if (!go) return "object " + target->name;
        std::string path;
        // Climbs from the target to its root, putting each parent's step in front. A root has no
        // parent to be counted in and gets index 0, hence "template Prefab#0".
        for (const Transform* t = go->transform(); t; t = t->parent()) {
            const Transform* parent = t->parent();
            const std::size_t index = parent ? static_cast<std::size_t>(
                                                   std::find(parent->children().begin(), parent->children().end(), t) -
                                                   parent->children().begin())
                                             : 0;
            path = Step(*t->gameObject(), index) + (path.empty() ? "" : "/" + path);
        }
        // "unlisted" marks an object whose path was not collected by now, such as one in the
        // persistent scene referred to from the active one.
        path = (go->isTemplate() ? "template " : "unlisted ") + path;
        if (c) path += ":" + ComponentStep(*go, *c);
        return path;
    }

    // Only looked up, never walked: the order of the record comes from the scenes.
    std::unordered_map<const ::Object*, std::string> paths_;
};

}  // namespace

// Passing an earlier result as `hash` continues it, so a text hashed in pieces gives the same
// value as the whole. Reading bytes as unsigned keeps those above 127 from being sign-extended
// into the upper bits.
std::uint64_t HashText(const std::string& text, std::uint64_t hash) {
    for (unsigned char ch : text) {
        hash ^= ch;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string WorldState::Text() const {
    std::string out;
    for (const WorldStateLine& l : lines) out += l.object + " | " + l.entry + " = " + l.value + "\n";
    return out;
}

// Values keep their escapes as written. Undoing them would make Text() differ from what was read,
// and the hash with it.
WorldState WorldState::FromText(const std::string& text) {
    WorldState s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // For "Record/Same#0 | name = Same", bar is 13 and eq is 20, so the entry is the 4
        // characters from 16 and the value starts at 23.
        const std::size_t bar = line.find(" | ");
        const std::size_t eq = bar == std::string::npos ? std::string::npos : line.find(" = ", bar + 3);
        if (eq == std::string::npos) {
            // A line lacking a separator is kept whole as the object, so it still counts in the
            // comparison.
            s.lines.push_back({line, "", ""});
            continue;
        }
        s.lines.push_back({line.substr(0, bar), line.substr(bar + 3, eq - bar - 3), line.substr(eq + 3)});
    }
    s.hash = HashText(s.Text());
    return s;
}

WorldState CaptureWorldState() {
    Recorder r;
    r.Scene(World::Get().activeScene());
    r.Scene(World::Get().persistentScene());
    // Statics come last, when both scenes' paths are known, so a static reference into either
    // prints its place.
    r.Statics();
    r.state.hash = HashText(r.state.Text());
    // A member of a local is not moved implicitly on return; without std::move all the lines would
    // be copied.
    return std::move(r.state);
}
