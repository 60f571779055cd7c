#pragma once
// Shared by the fuzz targets: the input as text, and the checks that run on every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plant/save_text.h"
#include "platform/json/json_record.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A failed invariant: libFuzzer and the corpus replay both report the abort with the input.
inline void Require(bool holds) {
    if (!holds) std::abort();
}

// A stored JSON list read as the game reads it: whole, or record by record when the whole does
// not read. Whatever reads must write a text that reads back to the same text.
template <class Whole, class Record>
void ReadStoredList(std::string_view text, std::string_view field, const char* what) {
    Whole whole;
    if (FromJson(text, whole)) {
        const std::string written = ToJson(whole);
        Whole again;
        Require(static_cast<bool>(FromJson(written, again)) && ToJson(again) == written);
        return;
    }
    int skipped = 0;
    for (const Record& record : save_text::ReadEach<Record>(text, field, what, skipped)) {
        const std::string written = ToJson(record);
        Record again;
        Require(static_cast<bool>(FromJson(written, again)) && ToJson(again) == written);
    }
}

}  // namespace fuzz
