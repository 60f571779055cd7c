#pragma once
// Reflection: each component (and each plain record or catalogue asset) lists its fields and its
// callable methods once, in declaration order, in a member function template:
//
//     template <class V> void reflect(V& v) {
//         v.field("autoCloseDelay", autoCloseDelay);
//         v.method("TryUnlockHouse", &House::TryUnlockHouse);
//     }
//
// That one list serves button bindings, delayed calls by name, the scenario runner's field paths,
// Instantiate's remapping of references and the JSON form of records and assets. It is read once
// per type into a TypeReflection (below): fields by their offset in the object, methods with their
// invokers, both found by name through a hash.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

class Component;
class GameObject;
class Transform;

// Handle: an opaque handle (a running sequence, a callback, an SDK object) that prints its state
// and has no JSON form.
enum class FieldKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Reference,
    List,
    Struct,
    Handle
};

class Reflector;
class TypeReflection;

// What the engine can do with a field of one C++ type, without knowing the type.
struct FieldOps {
    FieldKind kind;
    const char* typeName;
    // Scalars (Bool .. Color): text in the form the scenario language prints and reads.
    std::string (*toText)(const void* field) = nullptr;
    bool (*fromText)(void* field, std::string_view text) = nullptr;
    // Reference: the live target (nullptr when none) and assignment (false when the type does not fit).
    Object* (*getRef)(const void* field) = nullptr;
    bool (*setRef)(void* field, Object* target) = nullptr;
    // List: element access; resize is null for fixed-size arrays. A list whose elements have no
    // address (std::vector<bool>) has no `at` and reads and writes them as text instead.
    std::size_t (*size)(const void* field) = nullptr;
    void* (*at)(void* field, std::size_t index) = nullptr;
    bool (*resize)(void* field, std::size_t n) = nullptr;
    std::string (*elementText)(const void* field, std::size_t index) = nullptr;
    bool (*setElementText)(void* field, std::size_t index, std::string_view text) = nullptr;
    const FieldOps* element = nullptr;
    // Struct: its own fields, and the table of the record's type.
    void (*reflectStruct)(void* field, Reflector& r) = nullptr;
    const TypeReflection& (*structReflection)(void* field) = nullptr;
    // Enum: member names by value.
    std::span<const std::string_view> enumNames{};
    // Enum as int, for JSON records.
    long long (*toInt)(const void* field) = nullptr;
    void (*fromInt)(void* field, long long v) = nullptr;
};

struct FieldView {
    const char* name = "";
    void* ptr = nullptr;
    const FieldOps* ops = nullptr;
    std::size_t size = 0;  // bytes of the field's C++ object (0 where unknown)
};

// An argument of a call by name: from a button binding, a scenario line or game code.
struct CallArg {
    std::variant<std::monostate, long long, double, bool, std::string, Object*> value;
    static CallArg None() { return {}; }
    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    std::string describe() const;
};

enum class ParamKind { Int, Float, Bool, String, Object };

struct MethodInfo {
    std::string name;
    std::vector<ParamKind> params;
    std::vector<const char*> paramTypes;
    // For each parameter of an enum type, its member names (empty for other types), so that a
    // call by name may give an enum argument as a member name.
    std::vector<std::span<const std::string_view>> paramEnumNames;
    // Calls the method on `self` (an object of the reflected class); false plus a reason when the
    // arguments do not fit.
    std::function<bool(void* self, const std::vector<CallArg>& args, std::string* error)> invoke;
    // Identity of the member pointer, so a binding given as &Class::Method finds its name.
    const std::type_info* pointerType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> pointerBytes{};
};

// The method a binding gives as &Class::Method, among listed ones.
template <class C, class R, class... A>
const MethodInfo* FindMethodByPointer(const std::vector<MethodInfo>& methods, R (C::*fn)(A...)) {
    for (const MethodInfo& m : methods) {
        if (m.pointerType && *m.pointerType == typeid(fn) && std::memcmp(m.pointerBytes.data(), &fn, sizeof(fn)) == 0)
            return &m;
    }
    return nullptr;
}

// Enums list their member names with BRAINROTS_ENUM(Type, First, Second, ...) next to the enum;
// values are 0, 1, 2, ... in that order.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumMemberNames(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

#define BRAINROTS_ENUM(Type, ...)                                                        \
    inline std::span<const std::string_view> EnumMemberNames(Type) {                     \
        static const std::vector<std::string_view> names = SplitEnumNames(#__VA_ARGS__); \
        return names;                                                                    \
    }

// "A, B, C" -> {"A", "B", "C"}; the text is a string literal, so the views stay valid.
std::vector<std::string_view> SplitEnumNames(std::string_view list);

template <class T, class = void>
struct FieldOpsFor;  // specialised below for every supported field type

template <class T>
const FieldOps& OpsOf() {
    return FieldOpsFor<std::remove_cv_t<T>>::ops();
}

// Converts a call argument to a parameter type; defined in reflect.cpp for the object kinds.
bool ConvertArgToObject(const CallArg& a, const std::type_info& wanted, Object*& out, std::string* error,
                        void* (*cast)(Object*));

class Reflector {
public:
    std::vector<FieldView> fields;
    std::vector<MethodInfo> methods;
    bool wantMethods = true;
    // Set by a reflect() whose list of fields differs from one instance to the next (an
    // animator's parameters, named by its controller): see TypeReflection.
    bool fieldsPerInstance = false;
    void fieldsDependOnInstance() { fieldsPerInstance = true; }

    template <class T>
    void field(const char* name, T& value) {
        fields.push_back({name, const_cast<std::remove_cv_t<T>*>(&value), &OpsOf<T>(), sizeof(T)});
    }

    template <class C, class R, class... A>
    void method(const char* name, R (C::*fn)(A...)) {
        if (!wantMethods) return;
        MethodInfo m;
        m.name = name;
        (m.params.push_back(ParamKindOf<std::decay_t<A>>()), ...);
        (m.paramTypes.push_back(typeid(std::decay_t<A>).name()), ...);
        (m.paramEnumNames.push_back(EnumNamesOf<std::decay_t<A>>()), ...);
        m.invoke = [fn](void* self, const std::vector<CallArg>& args, std::string* error) -> bool {
            if (args.size() != sizeof...(A)) {
                if (error)
                    *error = "takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                             std::to_string(args.size());
                return false;
            }
            return CallWith<C, R, A...>(static_cast<C*>(self), fn, args, error, std::index_sequence_for<A...>{});
        };
        m.pointerType = &typeid(fn);
        static_assert(sizeof(fn) <= sizeof(m.pointerBytes));
        std::memcpy(m.pointerBytes.data(), &fn, sizeof(fn));
        methods.push_back(std::move(m));
    }

    const FieldView* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;

    template <class C, class R, class... A>
    const MethodInfo* findMethod(R (C::*fn)(A...)) const {
        return FindMethodByPointer(methods, fn);
    }

private:
    template <class P>
    static std::span<const std::string_view> EnumNamesOf() {
        if constexpr (NamedEnum<P>) return EnumMemberNames(P{});
        else return {};
    }

    template <class P>
    static ParamKind ParamKindOf() {
        if constexpr (std::is_same_v<P, bool>) return ParamKind::Bool;
        else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>) return ParamKind::Int;
        else if constexpr (std::is_floating_point_v<P>) return ParamKind::Float;
        else if constexpr (std::is_same_v<P, std::string>) return ParamKind::String;
        else return ParamKind::Object;
    }

    template <class P>
    static bool Convert(const CallArg& a, std::optional<P>& out, std::string* error);

    template <class C, class R, class... A, std::size_t... I>
    static bool CallWith(C* self, R (C::*fn)(A...), const std::vector<CallArg>& args, std::string* error,
                         std::index_sequence<I...>) {
        (void)args;
        (void)error;
        std::tuple<std::optional<std::decay_t<A>>...> converted;
        bool ok = (Convert<std::decay_t<A>>(args[I], std::get<I>(converted), error) && ...);
        if (!ok) return false;
        (self->*fn)(*std::get<I>(converted)...);
        return true;
    }
};

// ---- the table of a type ---------------------------------------------------------------------

// A type's fields and methods, gathered once from its reflect(): each field by its place in the
// object (an offset from the address the table counts from), each method with its invoker, both
// found by name through a hash. Where the fields depend on the instance (reflect() says so with
// v.fieldsDependOnInstance(), or a field lies outside the object), fields() holds only those that
// lie inside it, and the fields are listed from the value itself each time they are asked for.
class TypeReflection {
public:
    struct Field {
        std::string name;
        std::ptrdiff_t offset = 0;
        const FieldOps* ops = nullptr;
        std::size_t size = 0;
    };

    // Gathers the table from one value of the type; `base` is the address offsets count from.
    template <class T>
    static TypeReflection Build(T& sample, const void* base) {
        Reflector r;
        sample.reflect(r);
        const auto* at = reinterpret_cast<const unsigned char*>(std::addressof(sample));
        return TypeReflection(std::move(r), at, sizeof(T), base);
    }
    // The table of a type that has none (no instance to gather it from).
    static const TypeReflection& Empty();
    // The table of a type whose fields are always listed from the value itself.
    static const TypeReflection& ListedEachTime();

    bool fieldsPerInstance() const { return perInstance_; }
    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const Field* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    template <class C, class R, class... A>
    const MethodInfo* findMethod(R (C::*fn)(A...)) const {
        return FindMethodByPointer(methods_, fn);
    }
    // The fields at fixed places in the object (all of them unless fieldsPerInstance()).
    static FieldView View(const Field& f, void* base) {
        return {f.name.c_str(), static_cast<unsigned char*>(base) + f.offset, f.ops, f.size};
    }

    // The name indexes point into the lists: a table moves, it is never copied.
    TypeReflection(TypeReflection&&) = default;
    TypeReflection(const TypeReflection&) = delete;
    TypeReflection& operator=(const TypeReflection&) = delete;

private:
    TypeReflection() = default;
    TypeReflection(Reflector listed, const unsigned char* object, std::size_t size, const void* base);

    bool perInstance_ = false;
    std::vector<Field> fields_;
    std::vector<MethodInfo> methods_;
    std::unordered_map<std::string_view, std::size_t> fieldIndex_;
    std::unordered_map<std::string_view, std::size_t> methodIndex_;
};

// Calls fn(const FieldView&) for each field of the value at `base`, in declaration order: from the
// table, or from `relist(Reflector&)` (the value's own reflect) where the table keeps no fields.
template <class Relist, class F>
void ForEachFieldOf(const TypeReflection& type, void* base, Relist&& relist, F&& fn) {
    if (type.fieldsPerInstance()) {
        Reflector r;
        r.wantMethods = false;
        relist(r);
        for (const FieldView& f : r.fields) fn(f);
        return;
    }
    for (const TypeReflection::Field& f : type.fields()) fn(TypeReflection::View(f, base));
}

// The field of that name of the value at `base` (the first one, should two share it).
template <class Relist>
std::optional<FieldView> FindFieldOf(const TypeReflection& type, void* base, std::string_view name, Relist&& relist) {
    if (type.fieldsPerInstance()) {
        Reflector r;
        r.wantMethods = false;
        relist(r);
        if (const FieldView* f = r.findField(name)) return *f;
        return std::nullopt;
    }
    if (const TypeReflection::Field* f = type.findField(name)) return TypeReflection::View(*f, base);
    return std::nullopt;
}

// The table of a plain record type, gathered from the first value asked about.
template <class T>
const TypeReflection& RecordReflection(T& sample) {
    static const TypeReflection table = TypeReflection::Build(sample, std::addressof(sample));
    return table;
}

// The fields of a record, from its type's table.
template <class T>
std::vector<FieldView> RecordFields(T& record) {
    std::vector<FieldView> out;
    ForEachFieldOf(
        RecordReflection(record), std::addressof(record), [&](Reflector& r) { record.reflect(r); },
        [&](const FieldView& f) { out.push_back(f); });
    return out;
}

// The fields of a record field (FieldKind::Struct) at `p`.
inline const TypeReflection& StructReflection(void* p, const FieldOps& ops) {
    return ops.structReflection ? ops.structReflection(p) : TypeReflection::ListedEachTime();
}
template <class F>
void ForEachStructField(void* p, const FieldOps& ops, F&& fn) {
    ForEachFieldOf(
        StructReflection(p, ops), p, [&](Reflector& r) { ops.reflectStruct(p, r); }, fn);
}
inline std::vector<FieldView> StructFields(void* p, const FieldOps& ops) {
    std::vector<FieldView> out;
    ForEachStructField(p, ops, [&](const FieldView& f) { out.push_back(f); });
    return out;
}
inline std::optional<FieldView> FindStructField(void* p, const FieldOps& ops, std::string_view name) {
    return FindFieldOf(StructReflection(p, ops), p, name, [&](Reflector& r) { ops.reflectStruct(p, r); });
}

// ---- argument conversion ------------------------------------------------------------------

template <class P>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class P>
bool Reflector::Convert(const CallArg& a, std::optional<P>& out, std::string* error) {
    auto fail = [&](const char* want) {
        if (error) *error = std::string("expected ") + want + ", got " + a.describe();
        return false;
    };
    if constexpr (std::is_same_v<P, bool>) {
        if (auto* b = std::get_if<bool>(&a.value)) {
            out = *b;
            return true;
        }
        if (auto* i = std::get_if<long long>(&a.value)) {
            out = *i != 0;
            return true;
        }
        return fail("a bool");
    } else if constexpr (std::is_enum_v<P>) {
        if (auto* i = std::get_if<long long>(&a.value)) {
            out = static_cast<P>(*i);
            return true;
        }
        return fail("an int");
    } else if constexpr (std::is_integral_v<P>) {
        if (auto* i = std::get_if<long long>(&a.value)) {
            out = static_cast<P>(*i);
            return true;
        }
        return fail("an int");
    } else if constexpr (std::is_floating_point_v<P>) {
        if (auto* d = std::get_if<double>(&a.value)) {
            out = static_cast<P>(*d);
            return true;
        }
        if (auto* i = std::get_if<long long>(&a.value)) {
            out = static_cast<P>(*i);
            return true;
        }
        return fail("a number");
    } else if constexpr (std::is_same_v<P, std::string>) {
        if (auto* s = std::get_if<std::string>(&a.value)) {
            out = *s;
            return true;
        }
        return fail("a text");
    } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_pointer_t<P>>) {
        using T = std::remove_pointer_t<P>;
        Object* o = nullptr;
        if (!ConvertArgToObject(a, typeid(T), o, error, [](Object* x) -> void* { return dynamic_cast<T*>(x); }))
            return false;
        out = static_cast<P>(dynamic_cast<T*>(o));
        return true;
    } else if constexpr (IsRef<P>::value) {
        using T = typename IsRef<P>::Target;
        Object* o = nullptr;
        if (!ConvertArgToObject(a, typeid(T), o, error, [](Object* x) -> void* { return dynamic_cast<T*>(x); }))
            return false;
        out = P(dynamic_cast<T*>(o));
        return true;
    } else {
        static_assert(sizeof(P) == 0, "unsupported parameter type for a method called by name");
    }
}

// Casting an object to a field's type: a GameObject given for a component field gives that
// object's component of the type; a component given for a GameObject field gives its object.
Object* CastObjectForField(Object* target, const std::type_info& wanted, void* (*cast)(Object*));

template <class T>
T* CastForField(Object* target) {
    return dynamic_cast<T*>(
        CastObjectForField(target, typeid(T), [](Object* x) -> void* { return dynamic_cast<T*>(x); }));
}

// ---- field operations ----------------------------------------------------------------------

std::string FieldTextBool(const void* f);
bool FieldParseBool(void* f, std::string_view t);
std::string FieldTextVector2(const void* f);
bool FieldParseVector2(void* f, std::string_view t);
std::string FieldTextVector3(const void* f);
bool FieldParseVector3(void* f, std::string_view t);
std::string FieldTextQuaternion(const void* f);
bool FieldParseQuaternion(void* f, std::string_view t);
std::string FieldTextColor(const void* f);
bool FieldParseColor(void* f, std::string_view t);
std::string FieldTextString(const void* f);
bool FieldParseString(void* f, std::string_view t);
bool ParseLongLong(std::string_view t, long long& out);
bool ParseDouble(std::string_view t, double& out);
std::string FormatFloat(float value);
std::string FormatDouble(double value);

template <>
struct FieldOpsFor<bool> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Bool, .typeName = "bool", .toText = FieldTextBool, .fromText = FieldParseBool};
        return o;
    }
};

template <class T>
struct FieldOpsFor<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Int,
            .typeName = "int",
            .toText = [](const void* f) { return std::to_string(*static_cast<const T*>(f)); },
            .fromText =
                [](void* f, std::string_view t) {
                    long long v;
                    if (!ParseLongLong(t, v)) return false;
                    if constexpr (std::is_unsigned_v<T>) {
                        if (v < 0 || static_cast<unsigned long long>(v) > std::numeric_limits<T>::max()) return false;
                    } else if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                               v > static_cast<long long>(std::numeric_limits<T>::max())) {
                        return false;
                    }
                    *static_cast<T*>(f) = static_cast<T>(v);
                    return true;
                },
            .toInt = [](const void* f) { return static_cast<long long>(*static_cast<const T*>(f)); },
            .fromInt = [](void* f, long long v) { *static_cast<T*>(f) = static_cast<T>(v); }};
        return o;
    }
};

template <>
struct FieldOpsFor<float> {
    static const FieldOps& ops() {
        static const FieldOps o{.kind = FieldKind::Float,
                                .typeName = "float",
                                .toText = [](const void* f) { return FormatFloat(*static_cast<const float*>(f)); },
                                .fromText =
                                    [](void* f, std::string_view t) {
                                        double v;
                                        if (!ParseDouble(t, v)) return false;
                                        *static_cast<float*>(f) = static_cast<float>(v);
                                        return true;
                                    }};
        return o;
    }
};

template <>
struct FieldOpsFor<double> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Double,
            .typeName = "double",
            .toText = [](const void* f) { return FormatDouble(*static_cast<const double*>(f)); },
            .fromText = [](void* f, std::string_view t) { return ParseDouble(t, *static_cast<double*>(f)); }};
        return o;
    }
};

template <>
struct FieldOpsFor<std::string> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::String, .typeName = "string", .toText = FieldTextString, .fromText = FieldParseString};
        return o;
    }
};

#define BRAINROTS_SIMPLE_FIELD(Type, Kind, Name, Text, Parse)                                           \
    template <>                                                                                         \
    struct FieldOpsFor<Type> {                                                                          \
        static const FieldOps& ops() {                                                                  \
            static const FieldOps o{.kind = Kind, .typeName = Name, .toText = Text, .fromText = Parse}; \
            return o;                                                                                   \
        }                                                                                               \
    };
BRAINROTS_SIMPLE_FIELD(Vector2, FieldKind::Vector2, "Vector2", FieldTextVector2, FieldParseVector2)
BRAINROTS_SIMPLE_FIELD(Vector3, FieldKind::Vector3, "Vector3", FieldTextVector3, FieldParseVector3)
BRAINROTS_SIMPLE_FIELD(Quaternion, FieldKind::Quaternion, "Quaternion", FieldTextQuaternion, FieldParseQuaternion)
BRAINROTS_SIMPLE_FIELD(Color, FieldKind::Color, "Color", FieldTextColor, FieldParseColor)
#undef BRAINROTS_SIMPLE_FIELD


template <NamedEnum E>
struct FieldOpsFor<E> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Enum,
            .typeName = "enum",
            .toText =
                [](const void* f) {
                    auto names = EnumMemberNames(E{});
                    auto v = static_cast<long long>(*static_cast<const E*>(f));
                    if (v >= 0 && static_cast<std::size_t>(v) < names.size()) return std::string(names[v]);
                    return std::to_string(v);
                },
            .fromText =
                [](void* f, std::string_view t) {
                    auto names = EnumMemberNames(E{});
                    for (std::size_t i = 0; i < names.size(); ++i)
                        if (names[i] == t) {
                            *static_cast<E*>(f) = static_cast<E>(i);
                            return true;
                        }
                    long long v;
                    if (ParseLongLong(t, v)) {
                        *static_cast<E*>(f) = static_cast<E>(v);
                        return true;
                    }
                    return false;
                },
            .enumNames = EnumMemberNames(E{}),
            .toInt = [](const void* f) { return static_cast<long long>(*static_cast<const E*>(f)); },
            .fromInt = [](void* f, long long v) { *static_cast<E*>(f) = static_cast<E>(v); }};
        return o;
    }
};

// Any Object-derived target held through a Ref.
template <class T>
struct FieldOpsFor<Ref<T>> {
    static const FieldOps& ops() {
        static const FieldOps o{.kind = FieldKind::Reference,
                                .typeName = typeid(T).name(),
                                .getRef = [](const void* f) -> Object* { return static_cast<const Ref<T>*>(f)->get(); },
                                .setRef =
                                    [](void* f, Object* target) {
                                        if (!target) {
                                            *static_cast<Ref<T>*>(f) = nullptr;
                                            return true;
                                        }
                                        T* t = CastForField<T>(target);
                                        if (!t) return false;
                                        *static_cast<Ref<T>*>(f) = t;
                                        return true;
                                    }};
        return o;
    }
};

// Catalogue assets live for the whole run, so fields may hold them as plain pointers.
template <class T>
struct FieldOpsFor<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static const FieldOps& ops() {
        static const FieldOps o{.kind = FieldKind::Reference,
                                .typeName = typeid(T).name(),
                                .getRef = [](const void* f) -> Object* { return *static_cast<T* const*>(f); },
                                .setRef =
                                    [](void* f, Object* target) {
                                        T* t = dynamic_cast<T*>(target);
                                        if (target && !t) return false;
                                        *static_cast<T**>(f) = t;
                                        return true;
                                    }};
        return o;
    }
};

template <class T>
struct FieldOpsFor<std::vector<T>> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::List,
            .typeName = "list",
            .size = [](const void* f) { return static_cast<const std::vector<T>*>(f)->size(); },
            .at = [](void* f, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(f))[i]; },
            .resize =
                [](void* f, std::size_t n) {
                    static_cast<std::vector<T>*>(f)->resize(n);
                    return true;
                },
            .element = &OpsOf<T>()};
        return o;
    }
};

// Flags: std::vector<bool> packs its elements, which therefore have no address.
template <>
struct FieldOpsFor<std::vector<bool>> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::List,
            .typeName = "list",
            .size = [](const void* f) { return static_cast<const std::vector<bool>*>(f)->size(); },
            .resize =
                [](void* f, std::size_t n) {
                    static_cast<std::vector<bool>*>(f)->resize(n);
                    return true;
                },
            .elementText =
                [](const void* f, std::size_t i) {
                    return std::string((*static_cast<const std::vector<bool>*>(f))[i] ? "true" : "false");
                },
            .setElementText =
                [](void* f, std::size_t i, std::string_view t) {
                    bool v = false;
                    if (!FieldParseBool(&v, t)) return false;
                    (*static_cast<std::vector<bool>*>(f))[i] = v;
                    return true;
                },
            .element = &OpsOf<bool>()};
        return o;
    }
};

template <class T, std::size_t N>
struct FieldOpsFor<std::array<T, N>> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::List,
            .typeName = "array",
            .size = [](const void*) { return N; },
            .at = [](void* f, std::size_t i) -> void* { return &(*static_cast<std::array<T, N>*>(f))[i]; },
            .element = &OpsOf<T>()};
        return o;
    }
};

// A shared handle to an object of an outside service (an SDK's ad): `none` when there is none or
// it was destroyed, else its ad unit id where it has one.
template <class T>
struct FieldOpsFor<std::shared_ptr<T>> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Handle, .typeName = "handle", .toText = [](const void* f) -> std::string {
                const T* p = static_cast<const std::shared_ptr<T>*>(f)->get();
                if (!p) return "none";
                if constexpr (requires { p->IsDestroyed(); })
                    if (p->IsDestroyed()) return "none";
                if constexpr (requires { p->AdUnitId(); }) return std::string(p->AdUnitId());
                else return "set";
            }};
        return o;
    }
};

// Plain records with their own reflect().
template <class T>
    struct FieldOpsFor < T,
    std::enable_if_t < std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires(T & t, Reflector& r) {
    t.reflect(r);
} >> {static const FieldOps &
      ops(){static const FieldOps o{
          .kind = FieldKind::Struct,
          .typeName = typeid(T).name(),
          .reflectStruct = [](void* f, Reflector& r) { static_cast<T*>(f)->reflect(r); },
          .structReflection = [](void* f) -> const TypeReflection& { return RecordReflection(*static_cast<T*>(f)); }};
return o;
}
}
;


// Lists the fields (and methods) of a reflected value.
template <class T>
Reflector ReflectOf(T& value, bool withMethods = false) {
    Reflector r;
    r.wantMethods = withMethods;
    value.reflect(r);
    return r;
}

// Every Ref inside a field (through lists and records), for remapping.
void ForEachReference(const FieldView& f, const std::function<void(void* field, const FieldOps& ops)>& fn);
