#pragma once
// Reading the plant scene's stored JSON lists ("InventoryData", "PlacedBrainrots") when the whole
// text does not read: record by record, so that one damaged or hostile record costs only itself,
// and the text that could not be read in full is kept aside so that the next save loses nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/json/json_record.h"

namespace save_text {

// The elements of the array `field` of the JSON object `text`, each as a text of its own, cut down
// to two levels of objects (a deeper value, or a list, becomes "", which no field of these records
// reads), so that a hostile element costs no deep recursion. An element that is not an object is
// nullopt. `ok` is false when the text is not a JSON object; a missing or non-array field gives no
// elements and `fieldBroken` when it is there but not an array.
struct Elements {
    bool ok = false;
    bool fieldBroken = false;
    std::vector<std::optional<std::string>> texts;
};
Elements ListElements(std::string_view text, std::string_view field);

// Every element of the array `field` of `text` that reads as a Record, in list order. Each one left
// out is counted in `skipped` with a warning "<what>: skipped record <i>: <why>".
template <class Record>
std::vector<Record> ReadEach(std::string_view text, std::string_view field, const std::string& what, int& skipped) {
    std::vector<Record> out;
    Elements elements = ListElements(text, field);
    if (elements.fieldBroken) {
        ++skipped;
        Log::Warning(what + ": \"" + std::string(field) + "\" is not a list; none of it read");
    }
    for (std::size_t i = 0; i < elements.texts.size(); ++i) {
        const std::string where = what + ": skipped record " + std::string(field) + "[" + std::to_string(i) + "]: ";
        if (!elements.texts[i]) {
            ++skipped;
            Log::Warning(where + "not an object");
            continue;
        }
        Record record;
        if (JsonResult r = FromJson(*elements.texts[i], record); !r) {
            ++skipped;
            Log::Warning(where + r.error);
            continue;
        }
        out.push_back(std::move(record));
    }
    return out;
}

// At most `limit` bytes of a stored text for a log line, with "..." when cut.
std::string Excerpt(std::string_view text, std::size_t limit = 64);

// Stores `text` under "<key>_unreadable" (with a warning naming it), so that the part of a stored
// text that could not be read survives the next save of `key`.
void KeepUnreadable(const std::string& key, const std::string& text);

}  // namespace save_text
