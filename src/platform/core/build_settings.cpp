/*
 * Answers typed lookups by dotted path from one JSON document held in a function-local static.
 * Each getter hands Lookup a type test; Lookup takes the mutex, has Document load the file when
 * none is held or the assets root differs, then walks the path with Find. A value that is absent
 * or fails the test makes the getter return its fallback, so callers get no error code, just a log
 * entry.
 */
#include "platform/core/build_settings.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace {

// The settings are a few kilobytes; anything this large is not them.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

struct Loaded {
    std::mutex mutex;
    std::optional<nlohmann::json> doc;  // set once read (an empty object when unreadable)
    std::string root;                   // the assets root it was read from
    std::set<std::string> reported;     // paths already reported, so each is logged once
};

Loaded& State() {
    static Loaded s;
    return s;
}

// The caller must hold s.mutex, because this replaces the document, its root and the reported
// paths together. A failed read still stores an empty object, so the file is not tried again on
// every lookup; that takes another root or Reload.
const nlohmann::json& Document(Loaded& s) {
    const std::string root = Resources::Root();
    if (s.doc && s.root == root) return *s.doc;
    s.root = root;
    s.reported.clear();
    const std::string file = root + "/BuildSettings.json";
    std::string text, error;
    const files::ReadStatus read = files::ReadRegular(file, kMaxSettingsBytes, text, error);
    if (read != files::ReadStatus::Ok) {
        Log::Error("build settings " + file + ": the file cannot be read" +
                   (read == files::ReadStatus::Failed ? " (" + error + ")" : std::string()));
        s.doc = nlohmann::json::object();
        return *s.doc;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("build settings " + file + ": not a JSON object");
        s.doc = nlohmann::json::object();
    } else {
        s.doc = std::move(parsed);
    }
    return *s.doc;
}

// The value at a dotted path, or nullptr.
const nlohmann::json* Find(const nlohmann::json& doc, const std::string& path) {
    const nlohmann::json* node = &doc;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Lists and plain values cannot be stepped into, so a path has no way to index an array.
        if (!node->is_object()) return nullptr;
        auto it = node->find(key);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string::npos) return node;
        // For "links.privacy" the first pass takes "links" (dot at 5) and start becomes 6; the
        // second finds no further dot and returns the node of "privacy".
        start = dot + 1;
    }
    return nullptr;
}

template <class Pred>
const nlohmann::json* Lookup(const std::string& path, const char* wanted, Pred fits) {
    Loaded& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const nlohmann::json* v = Find(Document(s), path);
    if (v && fits(*v)) return v;
    // The set is keyed by path alone: a path asked for first as a number and then as a text is
    // logged once, in the first call's wording.
    if (s.reported.insert(path).second)
        Log::Error("build settings: \"" + path + "\" is " + (v ? std::string("not ") + wanted : "missing"));
    return nullptr;
}

}  // namespace

std::string BuildSettings::GetString(const std::string& path, const std::string& fallback) {
    const nlohmann::json* v = Lookup(path, "a text", [](const nlohmann::json& j) { return j.is_string(); });
    return v ? v->get<std::string>() : fallback;
}

int BuildSettings::GetInt(const std::string& path, int fallback) {
    const nlohmann::json* v = Lookup(path, "a whole number", [](const nlohmann::json& j) {
        // The range is tested before narrowing to int: 3000000000 is above INT32_MAX and gives the
        // fallback. So does 3.0, which the parser stores as a floating-point number.
        return j.is_number_integer() && j.get<long long>() >= INT32_MIN && j.get<long long>() <= INT32_MAX;
    });
    return v ? v->get<int>() : fallback;
}

// One element of another type refuses the whole list. The result is then empty, just as for a list
// that is present but has no elements.
std::vector<std::string> BuildSettings::GetStrings(const std::string& path) {
    const nlohmann::json* v = Lookup(path, "a list of texts", [](const nlohmann::json& j) {
        if (!j.is_array()) return false;
        for (const auto& e : j)
            if (!e.is_string()) return false;
        return true;
    });
    std::vector<std::string> out;
    if (v)
        for (const auto& e : *v) out.push_back(e.get<std::string>());
    return out;
}

void BuildSettings::Reload() {
    Loaded& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.doc.reset();
    s.reported.clear();
}
