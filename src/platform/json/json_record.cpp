/*
 * Turns a record's reflected fields into compact JSON text and reads such text back into them.
 * Both directions walk a list of FieldView entries and switch on the kind in FieldOps, calling
 * themselves again for lists and structs. HasJsonForm filters the fields on both sides, so
 * references are neither written nor touched by a read. Reading parses the whole text first and
 * then lets a FieldReader store the values, stopping at the first one that does not fit and
 * reporting its path.
 */
#include "platform/json/json_record.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

using nlohmann::json;

namespace {

// ---- writing -------------------------------------------------------------------------------

// References never enter a record's text, nor do lists made of them.
bool HasJsonForm(const FieldOps& ops) {
    // A list is judged by its element type, through nested lists too, and one without element
    // operations has no JSON form. A struct passes even when it holds references, because its own
    // fields are filtered when it is written or read.
    if (ops.kind == FieldKind::Reference || ops.kind == FieldKind::Handle) return false;
    if (ops.kind == FieldKind::List) return ops.element && HasJsonForm(*ops.element);
    return true;
}

void WriteString(std::string& out, std::string_view s) {
    // nlohmann's serializer does the escaping; replace keeps a bad byte from throwing.
    out += json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

// nlohmann reads "-0" as the integer 0; "-0.0" keeps the sign.
void WriteFloat(std::string& out, float v) {
    // JSON has no NaN or infinity. The null written instead makes the reader keep the value the
    // field already has.
    if (!std::isfinite(v)) out += "null";
    else if (v == 0.0f && std::signbit(v)) out += "-0.0";
    else out += FormatFloat(v);
}
void WriteDouble(std::string& out, double v) {
    if (!std::isfinite(v)) out += "null";
    else if (v == 0.0 && std::signbit(v)) out += "-0.0";
    else out += FormatDouble(v);
}

void WriteFloats(std::string& out, const char* const* names, const float* values, int n) {
    out += '{';
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        out += '"';
        // The names go out unescaped, which is fine for the fixed one-letter literals passed in;
        // other names would need WriteString.
        out += names[i];
        out += "\":";
        WriteFloat(out, values[i]);
    }
    out += '}';
}

// Declared ahead because WriteValue and WriteObject call each other for nested structs.
void WriteObject(std::string& out, const std::vector<FieldView>& fields);

// p has to point to an object of the type that ops.kind names, as the casts below check nothing.
void WriteValue(std::string& out, const void* p, const FieldOps& ops) {
    switch (ops.kind) {
        case FieldKind::Bool: out += *static_cast<const bool*>(p) ? "true" : "false"; break;
        case FieldKind::Int: out += ops.toText(p); break;
        // Enums are stored by number, so renumbering the members of an enum changes what existing
        // text means.
        case FieldKind::Enum: out += std::to_string(ops.toInt(p)); break;
        case FieldKind::Float: WriteFloat(out, *static_cast<const float*>(p)); break;
        case FieldKind::Double: WriteDouble(out, *static_cast<const double*>(p)); break;
        case FieldKind::String: WriteString(out, *static_cast<const std::string*>(p)); break;
        case FieldKind::Vector2: {
            static const char* const names[] = {"x", "y"};
            auto& v = *static_cast<const Vector2*>(p);
            const float values[] = {v.x, v.y};
            WriteFloats(out, names, values, 2);
            break;
        }
        case FieldKind::Vector3: {
            static const char* const names[] = {"x", "y", "z"};
            auto& v = *static_cast<const Vector3*>(p);
            const float values[] = {v.x, v.y, v.z};
            WriteFloats(out, names, values, 3);
            break;
        }
        case FieldKind::Quaternion: {
            static const char* const names[] = {"x", "y", "z", "w"};
            auto& q = *static_cast<const Quaternion*>(p);
            const float values[] = {q.x, q.y, q.z, q.w};
            WriteFloats(out, names, values, 4);
            break;
        }
        case FieldKind::Color: {
            static const char* const names[] = {"r", "g", "b", "a"};
            auto& c = *static_cast<const Color*>(p);
            const float values[] = {c.r, c.g, c.b, c.a};
            WriteFloats(out, names, values, 4);
            break;
        }
        case FieldKind::List: {
            void* list = const_cast<void*>(p);  // at() is the only element access FieldOps offers
            const std::size_t n = ops.size(p);
            out += '[';
            for (std::size_t i = 0; i < n; ++i) {
                if (i) out += ',';
                // A list without at() gives no pointer to its elements, so they are written
                // through their text form.
                if (ops.at) WriteValue(out, ops.at(list, i), *ops.element);
                else out += ops.elementText(p, i);  // flags: true / false
            }
            out += ']';
            break;
        }
        case FieldKind::Struct: {
            WriteObject(out, StructFields(const_cast<void*>(p), ops));
            break;
        }
        case FieldKind::Reference:  // filtered out by HasJsonForm
        case FieldKind::Handle: out += "null"; break;
    }
}

void WriteObject(std::string& out, const std::vector<FieldView>& fields) {
    out += '{';
    // The comma depends on what was written, not on the index: if the first field is a reference
    // and gets skipped, an index test would put a comma right after the brace.
    bool first = true;
    for (const FieldView& f : fields) {
        if (!HasJsonForm(*f.ops)) continue;
        if (!first) out += ',';
        first = false;
        WriteString(out, f.name);
        out += ':';
        WriteValue(out, f.ptr, *f.ops);
    }
    out += '}';
}

// ---- reading -------------------------------------------------------------------------------

class FieldReader {
public:
    // Set by Fail and meaningful only after ReadObject has returned false.
    std::string error;

    // Keys missing from the JSON leave their fields as they are, and keys without a field are
    // ignored, so text written with a different set of fields still loads. The path grows on the
    // way down, giving errors such as "items[2].pos.x: expected a number".
    bool ReadObject(const json& j, const std::vector<FieldView>& fields, const std::string& path) {
        if (!j.is_object()) return Fail(path, "expected an object");
        for (const FieldView& f : fields) {
            if (!HasJsonForm(*f.ops)) continue;
            auto it = j.find(f.name);
            if (it == j.end()) continue;
            if (!ReadValue(*it, f.ptr, *f.ops, path.empty() ? f.name : path + "." + f.name)) return false;
        }
        return true;
    }

private:
    // Returns false so that a caller can record the error and leave in one statement.
    bool Fail(const std::string& path, std::string_view what) {
        error = path.empty() ? std::string(what) : path + ": " + std::string(what);
        return false;
    }

    // A JSON number with an integral value in the range of long long.
    bool Integer(const json& j, const std::string& path, long long& out) {
        // The unsigned test has to come first, because nlohmann also answers true to
        // is_number_integer for unsigned values. Read through int64, 18446744073709551615 would
        // turn into -1 instead of being refused.
        if (j.is_number_unsigned()) {
            if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
                return Fail(path, "integer out of range");
            out = static_cast<long long>(j.get<std::uint64_t>());
            return true;
        }
        if (j.is_number_integer()) {
            out = j.get<std::int64_t>();
            return true;
        }
        if (j.is_number_float()) {
            // 3.0 or 1e2 from another writer is still a whole number.
            const double d = j.get<double>();
            // 1e2 passes as 100, while 2.5 differs from its truncated value and is refused.
            if (!std::isfinite(d) || std::trunc(d) != d) return Fail(path, "expected an integer");
            // 2^63 is the first double beyond long long; the negative end is exact.
            if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) return Fail(path, "integer out of range");
            out = static_cast<long long>(d);
            return true;
        }
        return Fail(path, "expected an integer");
    }

    bool Float(const json& j, const std::string& path, float& out) {
        if (j.is_null()) return true;  // a NaN or infinity was written as null
        if (!j.is_number()) return Fail(path, "expected a number");
        // The range is checked after narrowing: 1e39 is a finite double but becomes infinity as a
        // float, so it is refused and the field keeps its value.
        const double d = j.get<double>();
        const float f = static_cast<float>(d);  // IEEE: too large rounds to infinity, caught below
        if (!std::isfinite(d) || !std::isfinite(f)) return Fail(path, "number out of range for a float");
        out = f;
        return true;
    }

    // Components that are missing or null keep what the caller put into values, so {"x":1} read
    // over (5, 6) gives (1, 6). Callers pass a copy and assign it only on success, which keeps a
    // failure in y from leaving a new x behind.
    bool Floats(const json& j, const std::string& path, const char* const* names, float* values, int n) {
        if (!j.is_object()) return Fail(path, "expected an object");
        for (int i = 0; i < n; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end() && !Float(*it, path + "." + names[i], values[i])) return false;
        }
        return true;
    }

    // Stores one JSON value in the object at p, whose type has to match ops.kind as in WriteValue.
    // A false result always comes with error set.
    bool ReadValue(const json& j, void* p, const FieldOps& ops, const std::string& path) {
        switch (ops.kind) {
            case FieldKind::Bool:
                if (!j.is_boolean()) return Fail(path, "expected true or false");
                *static_cast<bool*>(p) = j.get<bool>();
                return true;
            case FieldKind::Int: {
                long long v;
                // Going through Integer and to_string means fromText gets plain digits whatever
                // the notation was: 1e2 arrives as "100".
                if (!Integer(j, path, v)) return false;
                // fromText knows the field's own range.
                if (!ops.fromText(p, std::to_string(v))) return Fail(path, "integer out of range");
                return true;
            }
            case FieldKind::Enum: {
                long long v;
                if (!Integer(j, path, v)) return false;
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return Fail(path, "enum value out of range");
                // The width of the enum is not known here, so the value is stored and read back to
                // see whether it survived. With an 8-bit unsigned type 300 would come back as 44;
                // the old value is then restored and the read fails.
                const long long before = ops.toInt(p);
                ops.fromInt(p, v);
                if (ops.toInt(p) != v) {  // narrower underlying type
                    ops.fromInt(p, before);
                    return Fail(path, "enum value out of range");
                }
                return true;
            }
            case FieldKind::Float: return Float(j, path, *static_cast<float*>(p));
            case FieldKind::Double: {
                // Matches WriteDouble, which writes null for a value that is not finite.
                if (j.is_null()) return true;
                if (!j.is_number()) return Fail(path, "expected a number");
                const double d = j.get<double>();
                if (!std::isfinite(d)) return Fail(path, "number out of range");
                *static_cast<double*>(p) = d;
                return true;
            }
            case FieldKind::String:
                if (!j.is_string()) return Fail(path, "expected a string");
                *static_cast<std::string*>(p) = j.get_ref<const std::string&>();
                return true;
            case FieldKind::Vector2: {
                static const char* const names[] = {"x", "y"};
                auto& v = *static_cast<Vector2*>(p);
                float values[] = {v.x, v.y};
                if (!Floats(j, path, names, values, 2)) return false;
                v = Vector2(values[0], values[1]);
                return true;
            }
            case FieldKind::Vector3: {
                static const char* const names[] = {"x", "y", "z"};
                auto& v = *static_cast<Vector3*>(p);
                float values[] = {v.x, v.y, v.z};
                if (!Floats(j, path, names, values, 3)) return false;
                v = Vector3(values[0], values[1], values[2]);
                return true;
            }
            case FieldKind::Quaternion: {
                static const char* const names[] = {"x", "y", "z", "w"};
                auto& q = *static_cast<Quaternion*>(p);
                float values[] = {q.x, q.y, q.z, q.w};
                if (!Floats(j, path, names, values, 4)) return false;
                q.x = values[0];
                q.y = values[1];
                q.z = values[2];
                q.w = values[3];
                return true;
            }
            case FieldKind::Color: {
                static const char* const names[] = {"r", "g", "b", "a"};
                auto& c = *static_cast<Color*>(p);
                float values[] = {c.r, c.g, c.b, c.a};
                if (!Floats(j, path, names, values, 4)) return false;
                c = Color{values[0], values[1], values[2], values[3]};
                return true;
            }
            case FieldKind::List: {
                if (!j.is_array()) return Fail(path, "expected an array");
                const std::size_t n = j.size();
                // A list that can be resized takes the length of the array. One of fixed size
                // accepts fewer elements and keeps the rest: two values read into four slots
                // change the first two. Too many are refused before an element is stored.
                if (ops.resize) {
                    ops.resize(p, n);
                } else if (n > ops.size(p)) {
                    return Fail(path, "expected at most " + std::to_string(ops.size(p)) + " elements");
                }
                for (std::size_t i = 0; i < n; ++i) {
                    const std::string at = path + "[" + std::to_string(i) + "]";
                    if (!ops.at) {  // flags
                        // Checked here because these elements bypass ReadValue and its own test
                        // for booleans.
                        if (!j[i].is_boolean()) return Fail(at, "expected true or false");
                        ops.setElementText(p, i, j[i].get<bool>() ? "true" : "false");
                        continue;
                    }
                    if (!ReadValue(j[i], ops.at(p, i), *ops.element, at)) return false;
                }
                return true;
            }
            case FieldKind::Struct: {
                // The path is passed on unchanged; ReadObject adds the field name itself.
                return ReadObject(j, StructFields(p, ops), path);
            }
            case FieldKind::Reference:  // filtered out by HasJsonForm
            case FieldKind::Handle: return true;
        }
        return true;
    }
};

// "[json.exception.parse_error.101] parse error at line 1, column 4: ..." without the tag.
std::string ParseErrorText(const char* what) {
    std::string_view w(what);
    // Cuts only when the text starts with a bracketed tag; a message of another shape is kept
    // whole.
    if (!w.empty() && w.front() == '[') {
        std::size_t close = w.find("] ");
        if (close != std::string_view::npos) w.remove_prefix(close + 2);
    }
    return "malformed JSON: " + std::string(w);
}

}  // namespace

// Fields appear in the order given, without whitespace, and an empty list gives "{}".
std::string WriteJsonFields(const std::vector<FieldView>& fields) {
    std::string out;
    WriteObject(out, fields);
    return out;
}

// The fields are untouched until the whole text has parsed, so malformed JSON changes nothing. A
// value of the wrong type found later stops the read, and fields stored before it keep their new
// values; a caller that needs all or nothing has to read into a copy.
JsonResult ReadJsonFields(std::string_view text, const std::vector<FieldView>& fields) {
    try {
        // A NUL ends the input for nlohmann; valid JSON never holds a raw one, so refuse it.
        if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
            return JsonResult::Fail("malformed JSON: NUL byte at offset " + std::to_string(nul));
        json doc;
        // The inner try gives parser errors their shortened text; exceptions from the later steps
        // go to the outer handlers, where bad_alloc has to come before std::exception, its base
        // class.
        try {
            // nlohmann's parser keeps its own stack and frees trees without recursion, so deep
            // nesting costs memory only.
            doc = json::parse(text.begin(), text.end());
        } catch (const json::exception& e) {  // parse_error, or out_of_range for 1e999
            return JsonResult::Fail(ParseErrorText(e.what()));
        }
        // An array or a bare number is valid JSON but has no named fields to read from.
        if (!doc.is_object()) return JsonResult::Fail("expected a JSON object");
        FieldReader reader;
        if (!reader.ReadObject(doc, fields, "")) return JsonResult::Fail(std::move(reader.error));
        return JsonResult::Ok();
    } catch (const std::bad_alloc&) {
        return JsonResult::Fail("out of memory while reading JSON");
    } catch (const std::exception& e) {
        return JsonResult::Fail(std::string("cannot read JSON: ") + e.what());
    }
}
