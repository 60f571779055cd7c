/*
 * Splits a stored JSON list into one small text per element, so that the typed reader can fail on
 * one without losing the rest. Elements are flattened on the way, and a text that did not read in
 * full can be copied to a second key.
 */
#include "plant/save_text.h"

#include <nlohmann/json.hpp>

#include "platform/prefs/preference_store.h"

namespace save_text {

namespace {

using nlohmann::json;

// Objects down to two levels, everything deeper (and every list) as "".
json Cut(const json& j, int depth) {
    if (j.is_array()) return "";
    if (!j.is_object()) return j;
    // The element itself is depth 0 and an object inside it depth 1; an object inside that one
    // becomes "".
    if (depth >= 2) return "";
    json out = json::object();
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = Cut(it.value(), depth + 1);
    return out;
}

}  // namespace

Elements ListElements(std::string_view text, std::string_view field) {
    Elements out;
    try {
        if (text.find('\0') != std::string_view::npos) return out;
        // The parser keeps its own stack, so deep nesting costs memory only.
        const json doc = json::parse(text.begin(), text.end(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) return out;
        out.ok = true;
        auto it = doc.find(std::string(field));
        if (it == doc.end()) return out;
        if (!it->is_array()) {
            out.fieldBroken = true;
            return out;
        }
        for (const json& element : *it) {
            if (!element.is_object()) {
                // The empty place keeps later elements at their list positions, which ReadEach
                // prints in its warnings.
                out.texts.emplace_back(std::nullopt);
                continue;
            }
            out.texts.emplace_back(Cut(element, 0).dump(-1, ' ', false, json::error_handler_t::replace));
        }
    } catch (const std::exception&) {
        // Elements gathered before the exception are dropped too, so a failed result is never
        // partly filled.
        out.ok = false;
        out.texts.clear();
    }
    return out;
}

std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}

void KeepUnreadable(const std::string& key, const std::string& text) {
    const std::string aside = key + "_unreadable";
    PreferenceStore::SetString(aside, text);
    Log::Warning(key + ": kept the stored text that did not read in full under \"" + aside + "\"");
}

}  // namespace save_text
