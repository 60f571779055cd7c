/*
 * Turns reflected fields into text and back, converts call arguments to the object type a method
 * wants, and keeps per-type tables of fields and methods. A Reflector holds the members listed
 * from one object; TypeReflection turns those field addresses into offsets and indexes the names
 * for lookup. The FieldText and FieldParse functions work in pairs on untyped pointers, so the
 * caller must pass the address of a field of the matching type. ForEachReference walks through
 * lists and structs to reach the object references nested in a field.
 */
#include "platform/core/reflect.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

std::string CallArg::describe() const {
    struct V {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(long long i) const { return "int " + std::to_string(i); }
        std::string operator()(double d) const { return "number " + FormatDouble(d); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "text \"" + s + "\""; }
        std::string operator()(Object* o) const {
            if (!o) return "none";
            // A component (a transform passed to a teleport button) goes by its object's name.
            if (const auto* c = dynamic_cast<const Component*>(o); c && c->gameObject())
                return "object '" + c->gameObject()->name + "'";
            return "object '" + o->name + "'";
        }
    };
    return std::visit(V{}, value);
}

// Finds what a reference field of the wanted type should hold when given target. The target itself
// wins if cast accepts it; otherwise the search moves to its game object and takes that object,
// its transform or its first matching component. Given a component of another type, it can thus
// return a sibling on the same game object. Null means there was no match.
Object* CastObjectForField(Object* target, const std::type_info& wanted, void* (*cast)(Object*)) {
    if (!target) return nullptr;
    if (cast(target)) return target;
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(target)) go = c->gameObject();
    }
    if (!go) return nullptr;
    if (wanted == typeid(GameObject)) return go;
    if (wanted == typeid(Transform)) return go->transform();
    for (const auto& c : go->components())
        if (cast(c.get())) return c.get();
    return nullptr;
}

// True with a null out means the argument was deliberately none; false means it was not an object
// or held nothing of the wanted type. The error text is written only on failure, and only if the
// caller passed a string for it.
bool ConvertArgToObject(const CallArg& a, const std::type_info& wanted, Object*& out, std::string* error,
                        void* (*cast)(Object*)) {
    if (a.empty()) {
        out = nullptr;
        return true;
    }
    auto* o = std::get_if<Object*>(&a.value);
    if (!o) {
        if (error) *error = "expected an object, got " + a.describe();
        return false;
    }
    if (!*o) {
        out = nullptr;
        return true;
    }
    out = CastObjectForField(*o, wanted, cast);
    if (!out) {
        if (error) *error = "'" + (*o)->name + "' has nothing of the type the method takes";
        return false;
    }
    return true;
}

const FieldView* Reflector::findField(std::string_view name) const {
    for (const FieldView& f : fields)
        if (name == f.name) return &f;
    return nullptr;
}

const MethodInfo* Reflector::findMethod(std::string_view name) const {
    for (const MethodInfo& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

TypeReflection::TypeReflection(Reflector listed, const unsigned char* object, std::size_t size, const void* base) {
    // Addresses are compared as integers, because ordering pointers into unrelated objects is not
    // defined by the language.
    const auto from = reinterpret_cast<std::uintptr_t>(object);
    const auto origin = reinterpret_cast<std::uintptr_t>(base);
    perInstance_ = listed.fieldsPerInstance;
    for (const FieldView& f : listed.fields) {
        const auto at = reinterpret_cast<std::uintptr_t>(f.ptr);
        // A field outside the object's own bytes has no offset that would hold for other
        // instances, so it is left out and the type is flagged. With the object at 1000 and size
        // 64, a field at 1024 is kept, while one at 2000 is 1000 bytes away and is skipped.
        if (at < from || at - from >= size) {
            perInstance_ = true;
            continue;
        }
        // Offsets count from base, which may differ from the object's start: a field at 1024 with
        // base 1008 is stored as 16. The type is signed because a field may lie before base.
        fields_.push_back({f.name, static_cast<std::ptrdiff_t>(at - origin), f.ops, f.size});
    }
    methods_ = std::move(listed.methods);
    // The first of two with one name wins, as a search in declaration order finds it.
    for (std::size_t i = 0; i < fields_.size(); ++i) fieldIndex_.emplace(fields_[i].name, i);
    for (std::size_t i = 0; i < methods_.size(); ++i) methodIndex_.emplace(methods_[i].name, i);
}

const TypeReflection& TypeReflection::Empty() {
    static const TypeReflection none;
    return none;
}

const TypeReflection& TypeReflection::ListedEachTime() {
    static const TypeReflection each = [] {
        TypeReflection t;
        t.perInstance_ = true;
        return t;
    }();
    return each;
}

const TypeReflection::Field* TypeReflection::findField(std::string_view name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : &fields_[it->second];
}

const MethodInfo* TypeReflection::findMethod(std::string_view name) const {
    auto it = methodIndex_.find(name);
    return it == methodIndex_.end() ? nullptr : &methods_[it->second];
}

// Splits at commas, trims spaces and drops empty parts: "Red, Green,,Blue" gives Red, Green and
// Blue. The results are views into list, so its characters must outlive them.
std::vector<std::string_view> SplitEnumNames(std::string_view list) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // After a trailing comma start equals the size, where substr still gives an empty view instead
    // of throwing.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string_view part = list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool ParseLongLong(std::string_view t, long long& out) {
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // The whole text must be a number that fits. "12x" fails because parsing stops before the x,
    // yet out may already hold 12, so callers should use out only on success.
    return r.ec == std::errc() && r.ptr == e;
}

bool ParseDouble(std::string_view t, double& out) {
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // from_chars also reads "inf" and "nan"; the isfinite test turns them away.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

std::string FieldTextBool(const void* f) { return *static_cast<const bool*>(f) ? "true" : "false"; }
// Accepts exactly these two lower-case words and leaves the field untouched for anything else.
bool FieldParseBool(void* f, std::string_view t) {
    if (t == "true") {
        *static_cast<bool*>(f) = true;
        return true;
    }
    if (t == "false") {
        *static_cast<bool*>(f) = false;
        return true;
    }
    return false;
}

std::string FieldTextString(const void* f) { return *static_cast<const std::string*>(f); }
bool FieldParseString(void* f, std::string_view t) {
    *static_cast<std::string*>(f) = std::string(t);
    return true;
}

namespace {
template <std::size_t N>
std::string JoinFloats(const float (&v)[N]) {
    std::string s;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) s += ' ';
        s += FormatFloat(v[i]);
    }
    return s;
}
// Succeeds only if the text holds exactly N finite numbers separated by spaces. Extra spaces
// before, between or after them are allowed.
template <std::size_t N>
bool SplitFloats(std::string_view t, float (&v)[N]) {
    std::size_t i = 0, pos = 0;
    while (pos < t.size() && i < N) {
        while (pos < t.size() && t[pos] == ' ') ++pos;
        std::size_t end = t.find(' ', pos);
        if (end == std::string_view::npos) end = t.size();
        double d;
        if (!ParseDouble(t.substr(pos, end - pos), d)) return false;
        v[i++] = static_cast<float>(d);
        pos = end;
    }
    while (pos < t.size() && t[pos] == ' ') ++pos;
    // For N = 3, "1 2" ends with i = 2 and fails, while "1 2 3 4" stops after three numbers with
    // the 4 unread and fails on pos.
    return i == N && pos == t.size();
}
}  // namespace

std::string FieldTextVector2(const void* f) {
    auto& v = *static_cast<const Vector2*>(f);
    const float a[2] = {v.x, v.y};
    return JoinFloats(a);
}
bool FieldParseVector2(void* f, std::string_view t) {
    float a[2];
    // Parsing goes into a local array first, so a bad text leaves the field as it was; the other
    // vector and colour parsers do the same.
    if (!SplitFloats(t, a)) return false;
    *static_cast<Vector2*>(f) = {a[0], a[1]};
    return true;
}
std::string FieldTextVector3(const void* f) {
    auto& v = *static_cast<const Vector3*>(f);
    const float a[3] = {v.x, v.y, v.z};
    return JoinFloats(a);
}
bool FieldParseVector3(void* f, std::string_view t) {
    float a[3];
    if (!SplitFloats(t, a)) return false;
    *static_cast<Vector3*>(f) = {a[0], a[1], a[2]};
    return true;
}
// Rotations read and print as Euler angles in degrees, as a designer types them.
std::string FieldTextQuaternion(const void* f) {
    // Angles come back wrapped to [0, 360), so a typed turn of -90 about y reads as about 270. The
    // text may differ from what was typed though the rotation is the same.
    const Vector3 e = EulerFromQuaternion(*static_cast<const Quaternion*>(f));
    return FieldTextVector3(&e);
}
bool FieldParseQuaternion(void* f, std::string_view t) {
    Vector3 e;
    if (!FieldParseVector3(&e, t)) return false;
    *static_cast<Quaternion*>(f) = QuaternionFromEuler(e);
    return true;
}
std::string FieldTextColor(const void* f) {
    auto& c = *static_cast<const Color*>(f);
    const float a[4] = {c.r, c.g, c.b, c.a};
    return JoinFloats(a);
}
bool FieldParseColor(void* f, std::string_view t) {
    float a[4];
    if (!SplitFloats(t, a)) return false;
    *static_cast<Color*>(f) = {a[0], a[1], a[2], a[3]};
    return true;
}

namespace {
// Recurses through lists and structs, so a reference inside a struct inside a list is reached too.
// The callback gets the address and operations of the reference itself, not those of the container
// around it.
void VisitRefs(void* field, const FieldOps& ops, const std::function<void(void*, const FieldOps&)>& fn) {
    switch (ops.kind) {
        case FieldKind::Reference: fn(field, ops); break;
        case FieldKind::List: {
            if (!ops.at) break;  // elements without an address are flags, never references
            const std::size_t n = ops.size(field);
            // The size is read once before the loop, so the callback must not shrink the list
            // being walked.
            for (std::size_t i = 0; i < n; ++i) VisitRefs(ops.at(field, i), *ops.element, fn);
            break;
        }
        case FieldKind::Struct:
            ForEachStructField(field, ops, [&](const FieldView& f) { VisitRefs(f.ptr, *f.ops, fn); });
            break;
        default: break;
    }
}
}  // namespace

void ForEachReference(const FieldView& f, const std::function<void(void* field, const FieldOps& ops)>& fn) {
    VisitRefs(f.ptr, *f.ops, fn);
}
