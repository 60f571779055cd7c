#pragma once
// JSON form of plain records and catalogue assets, driven by their reflect() lists.
//
//     struct PlacedBrainrotData { int id = 0; Vector3 position{0, 0, 0};
//         template <class V> void reflect(V& v) { v.field("id", id); v.field("position", position); } };
//
//     std::string text = ToJson(data);          // {"id":3,"position":{"x":1.5,"y":0,"z":-2}}
//     PlacedBrainrotData fresh;
//     if (JsonResult r = FromJson(text, fresh); !r) Log::Error("save: " + r.error);
//
// Writing gives compact text (no spaces, no line breaks) with the fields in declaration order:
// integers in decimal, floats in the shortest text that reads back as the same float (-0.0 keeps
// its sign; a NaN or infinity, which JSON cannot hold, is written as null), bools as true/false, strings escaped
// (bytes that are not UTF-8 become U+FFFD), enums as their int value, Vector2/Vector3/Quaternion
// as {"x","y"[,"z"[,"w"]]}, Color as {"r","g","b","a"}, lists as arrays, nested records as objects.
//
// Records hold no references: Ref and asset pointer fields (and lists of them) are left out when
// writing and ignored when reading. Catalogue entries name other assets and pictures by path in
// plain string fields instead.
//
// Reading takes a JSON object. Unknown fields are ignored and missing fields keep their current
// values, so older and newer texts both load. A null for a float or double keeps its value (the
// form a NaN was written in). A value that does not fit its field (text for an int, a fraction or
// an out-of-range number for an int, a number too large for a float, too many elements for a
// fixed-size array) is an error naming the field's path, e.g. "items[2].id: expected an integer";
// malformed text is an error naming the position. Reading stops at the first error and the record
// may then be partly filled, so callers read into a fresh record and keep their old data when the
// result is an error. FromJson never throws and handles any bytes (empty text, NUL bytes, invalid
// UTF-8, deep nesting, huge numbers).
//
// Integer fields read values in the range of long long (then of the field's own type); an
// unsigned 64-bit value above that range is written but does not read back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

struct JsonResult {
    bool ok = true;
    std::string error;  // empty when ok

    explicit operator bool() const { return ok; }
    static JsonResult Ok() { return {}; }
    static JsonResult Fail(std::string why) { return {false, std::move(why)}; }
};

// The untyped halves, over a record's fields in declaration order.
std::string WriteJsonFields(const std::vector<FieldView>& fields);
JsonResult ReadJsonFields(std::string_view text, const std::vector<FieldView>& fields);

template <class T>
std::string ToJson(const T& record) {
    // The fields are only read here.
    return WriteJsonFields(RecordFields(const_cast<T&>(record)));
}

template <class T>
JsonResult FromJson(std::string_view text, T& record) {
    return ReadJsonFields(text, RecordFields(record));
}
