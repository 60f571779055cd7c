// The game's reflection against its code: every class's table agrees with its reflect(), every
// button the real scenes bind and every delayed call the game names by text is a listed method,
// and every field a scene builder sets on a component is a listed field.
#include <malloc.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui.h"

namespace {

void Fresh() {
    World::Reset();
    Log::ClearRecord();
    PreferenceStore::CloseDefault();
    Device::Reset();
}

std::unique_ptr<Component> Create(const ComponentType& type) { return std::unique_ptr<Component>(type.create()); }

TEST(ReflectionTable, AgreesWithTheFieldsAndMethodsEveryClassListsItself) {
    Fresh();
    std::set<std::string> perInstance;
    for (const ComponentType* type : ComponentRegistry::All()) {
        if (!type->create) continue;
        SCOPED_TRACE(type->name);
        std::unique_ptr<Component> c = Create(*type);
        Reflector listed;
        c->Reflect(listed);
        const TypeReflection& table = ReflectionOf(*c);
        if (table.fieldsPerInstance()) perInstance.insert(type->name);
        // The table's fields, at the places the component's own list gives, in its order.
        std::vector<FieldView> fromTable;
        ForEachField(*c, [&](const FieldView& f) { fromTable.push_back(f); });
        ASSERT_EQ(fromTable.size(), listed.fields.size());
        for (std::size_t i = 0; i < listed.fields.size(); ++i) {
            EXPECT_STREQ(fromTable[i].name, listed.fields[i].name);
            EXPECT_EQ(fromTable[i].ptr, listed.fields[i].ptr) << listed.fields[i].name;
            EXPECT_EQ(fromTable[i].ops, listed.fields[i].ops) << listed.fields[i].name;
            std::optional<FieldView> found = FindField(*c, listed.fields[i].name);
            ASSERT_TRUE(found) << listed.fields[i].name;
            EXPECT_EQ(found->ptr, listed.findField(listed.fields[i].name)->ptr) << "the first of a name wins";
        }
        // Each name once: a name listed twice is written twice into records and dumps, and a
        // path or a JSON field only ever reaches the first.
        std::set<std::string> fieldNames;
        for (const FieldView& f : listed.fields)
            EXPECT_TRUE(fieldNames.insert(f.name).second) << f.name << " listed twice";
        std::set<std::string> methodNames;
        for (const MethodInfo& m : listed.methods)
            EXPECT_TRUE(methodNames.insert(m.name).second) << m.name << " listed twice";
        ASSERT_EQ(table.methods().size(), listed.methods.size());
        for (const MethodInfo& m : listed.methods) {
            const MethodInfo* t = table.findMethod(m.name);
            ASSERT_TRUE(t) << m.name;
            EXPECT_EQ(t, table.findMethod(m.name)) << "found once, the same each time";
            EXPECT_EQ(t->params, listed.findMethod(m.name)->params) << m.name;
        }
        EXPECT_FALSE(FindField(*c, "noSuchField"));
        EXPECT_EQ(table.findMethod("NoSuchMethod"), nullptr);
        // A second instance reads its own fields through the same table.
        std::unique_ptr<Component> other = Create(*type);
        Reflector otherListed;
        other->Reflect(otherListed);
        std::size_t i = 0;
        ForEachField(*other, [&](const FieldView& f) {
            if (i < otherListed.fields.size()) {
                EXPECT_EQ(f.ptr, otherListed.fields[i].ptr) << f.name;
            }
            ++i;
        });
        EXPECT_EQ(&ReflectionOf(*other), &table);
    }
    // Only the animator lists fields of its own instance (its controller's parameters by name).
    EXPECT_EQ(perInstance, (std::set<std::string>{"Animator"}));
}

// ---- what the real scenes set and bind ------------------------------------------------------

void Collect(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

// The bytes of `c` that a builder changed outside the fields its class lists: compared with fresh
// instances of the class, leaving out the engine's own part (Component and Object) and the bytes
// that differ between two fresh instances anyway (addresses inside the object, padding).
std::vector<std::pair<std::size_t, std::size_t>> UnlistedChanges(Component& c) {
    const ComponentType& type = c.componentType();
    if (!type.create) return {};
    // Fresh memory reads 0x55.. for one instance and 0xaa.. for the other, so bytes that no
    // constructor sets differ between the two.
    mallopt(M_PERTURB, 0xaa);
    std::unique_ptr<Component> a = Create(type);
    mallopt(M_PERTURB, 0x55);
    std::unique_ptr<Component> b = Create(type);
    mallopt(M_PERTURB, 0);
    if (typeid(*a) != typeid(c)) return {};
    const auto* start = static_cast<const unsigned char*>(dynamic_cast<const void*>(&c));
    if (static_cast<const void*>(static_cast<Component*>(&c)) != start) return {};
    const auto* fa = static_cast<const unsigned char*>(dynamic_cast<const void*>(a.get()));
    const auto* fb = static_cast<const unsigned char*>(dynamic_cast<const void*>(b.get()));
    const std::size_t n = type.size;
    std::vector<bool> skip(n, false);
    for (std::size_t i = 0; i < sizeof(Component) && i < n; ++i) skip[i] = true;
    // A listed record counts by its own listed fields, so that what it leaves out shows too.
    std::function<void(const FieldView&)> listed = [&](const FieldView& f) {
        const auto* p = static_cast<const unsigned char*>(f.ptr);
        if (p < start || p >= start + n) return;
        if (f.ops->kind == FieldKind::Struct && f.ops->structReflection) {
            ForEachStructField(f.ptr, *f.ops, listed);
            return;
        }
        const std::size_t from = static_cast<std::size_t>(p - start);
        for (std::size_t i = from; i < from + f.size && i < n; ++i) skip[i] = true;
    };
    ForEachField(c, listed);
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < n; ++i) {
        if (skip[i] || fa[i] != fb[i] || start[i] == fa[i]) continue;
        if (!out.empty() && out.back().second == i) out.back().second = i + 1;
        else out.push_back({i, i + 1});
    }
    return out;
}

// Engine classes whose unlisted state builders change through their methods, not as fields: a
// transform's place in the hierarchy, an animator's parameters, clips and triggers (from its
// controller), which materials a renderer holds as its own copies.
const std::set<std::string> kStateSetByMethods{"Transform", "Animator", "MeshRenderer"};

struct SceneFindings {
    std::vector<std::string> unlisted;  // "Type on 'object': bytes a..b"
    std::vector<std::string> unbound;   // a binding whose method the target's table lacks
};

void CheckBuilt(const std::vector<GameObject*>& roots, SceneFindings& out) {
    std::vector<GameObject*> all;
    for (GameObject* root : roots) Collect(root, all);
    for (GameObject* go : all) {
        for (const auto& c : go->components()) {
            if (!kStateSetByMethods.count(c->componentType().name))
                for (auto [from, to] : UnlistedChanges(*c))
                    out.unlisted.push_back(c->componentType().name + " on '" + go->name + "': bytes " +
                                           std::to_string(from) + ".." + std::to_string(to));
            if (auto* button = dynamic_cast<Button*>(c.get()))
                for (const ButtonBinding& b : button->onClick.bindings())
                    if (Component* target = b.target.get(); target && !ReflectionOf(*target).findMethod(b.method))
                        out.unbound.push_back(go->name + " -> " + b.targetType + "." + b.method);
        }
    }
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

// A class that lists one of its two fields, and a record that lists one of its two parts.
struct Part {
    int listed = 0;
    int unlisted = 0;
    template <class V>
    void reflect(V& v) {
        v.field("listed", listed);
    }
};
class HalfListed : public Component {
public:
    float shown = 1;
    float hidden = 1;
    Part part;
    template <class V>
    void reflect(V& v) {
        v.field("shown", shown);
        v.field("part", part);
    }
    BRAINROTS_COMPONENT(HalfListed)
};
BRAINROTS_DEFINE_COMPONENT(HalfListed)

std::size_t Offset(const Component& c, const void* member) {
    return static_cast<std::size_t>(static_cast<const unsigned char*>(member) -
                                    static_cast<const unsigned char*>(dynamic_cast<const void*>(&c)));
}

TEST(ReflectionTable, TheCheckOfBuiltScenesSeesWhatABuilderSetsOutsideTheList) {
    Fresh();
    HalfListed* c = nullptr;
    World::Get().LoadSceneFrom("HalfListed", [&](Scene& s) {
        c = s.CreateObject("Thing")->AddComponent<HalfListed>();
        c->shown = 2;
        c->part.listed = 3;
        EXPECT_TRUE(UnlistedChanges(*c).empty()) << "listed fields are the builder's to set";
        c->hidden = 2;
        c->part.unlisted = 4;
    });
    using Range = std::pair<std::size_t, std::size_t>;
    const std::size_t hidden = Offset(*c, &c->hidden), unlisted = Offset(*c, &c->part.unlisted);
    // The bytes that differ from a fresh instance's: the float 1 -> 2 changes its top two bytes.
    const std::vector<Range> changed = UnlistedChanges(*c);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_GE(changed[0].first, hidden);
    EXPECT_LE(changed[0].second, hidden + sizeof(float));
    EXPECT_EQ(changed[1], Range(unlisted, unlisted + 1));
}

TEST(ReflectionTable, EveryFieldAndBindingTheRealScenesSetIsListed) {
    for (const std::string& name : SceneRegistry::Names()) {
        SCOPED_TRACE(name);
        Fresh();
        const SceneBuilder* build = SceneRegistry::Find(name);
        ASSERT_TRUE(build);
        SceneFindings found;
        // Checked as the builder leaves the scene, before any component wakes.
        World::Get().LoadSceneFrom(name, [&](Scene& s) {
            (*build)(s);
            std::vector<GameObject*> roots = s.rootObjects();
            for (GameObject* r : World::Get().persistentScene()->rootObjects()) roots.push_back(r);
            for (GameObject* r : World::Get().templateScene()->rootObjects()) roots.push_back(r);
            CheckBuilt(roots, found);
        });
        EXPECT_TRUE(found.unlisted.empty())
            << "set by the builder but not in the class's reflect():" << Lines(found.unlisted);
        EXPECT_TRUE(found.unbound.empty()) << Lines(found.unbound);
        std::vector<std::string> refused;
        for (const LogLine& l : Log::Lines())
            if (l.text.find("binding refused") != std::string::npos) refused.push_back(l.text);
        EXPECT_TRUE(refused.empty()) << Lines(refused);
    }
}

// ---- delayed calls by name in the game's code -------------------------------------------------

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The class of a function defined on this line (`... Class::Function(...) {` at the line's start),
// or "" when the line starts no definition.
std::string DefinedIn(const std::string& line) {
    if (line.empty() || !(std::isalpha(static_cast<unsigned char>(line[0])) || line[0] == '_')) return "";
    const std::size_t end = line.find_last_not_of(" \t");
    if (line[end] == ';') return "";  // a declaration or a statement
    const std::size_t paren = line.find('(');
    if (paren == std::string::npos) return "";
    const std::string head = line.substr(0, paren);
    const std::size_t colons = head.rfind("::");
    if (colons == std::string::npos || colons == 0) return "";
    std::size_t from = colons;
    while (from > 0 && IsWordChar(head[from - 1])) --from;
    return head.substr(from, colons - from);
}

// The names given as text to Invoke and its kin on the component itself (not on another object).
std::vector<std::string> DelayedCallNames(const std::string& line) {
    std::vector<std::string> out;
    for (const char* call : {"Invoke(\"", "InvokeRepeating(\"", "CancelInvoke(\"", "IsInvoking(\""}) {
        const std::size_t n = std::strlen(call);
        for (std::size_t at = line.find(call); at != std::string::npos; at = line.find(call, at + n)) {
            if (at > 0 && (IsWordChar(line[at - 1]) || line[at - 1] == '.' || line[at - 1] == '>')) continue;
            const std::size_t close = line.find('"', at + n);
            if (close != std::string::npos) out.push_back(line.substr(at + n, close - at - n));
        }
    }
    return out;
}

TEST(ReflectionTable, EveryMethodTheGameCallsByNameLaterIsListed) {
    const std::filesystem::path src = std::filesystem::path(BRAINROTS_TEST_DIR).parent_path() / "src";
    std::vector<std::string> missing;
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line, owner;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (std::string defined = DefinedIn(line); !defined.empty()) owner = defined;
            for (const std::string& method : DelayedCallNames(line)) {
                const std::string where = entry.path().filename().string() + ":" + std::to_string(number);
                const ComponentType* type = ComponentRegistry::Find(owner);
                ++seen;
                if (!type || !type->reflection) {
                    missing.push_back(where + ": " + method + " called in '" + owner + "', not a component class");
                    continue;
                }
                if (!type->reflection(nullptr).findMethod(method))
                    missing.push_back(where + ": " + owner + " does not list " + method);
            }
        }
    }
    EXPECT_GT(seen, 0) << "the game names its delayed calls by text";
    EXPECT_TRUE(missing.empty()) << Lines(missing);
}

}  // namespace
