// Reads any bytes as the save records of placed brainrots and writes them back. A text that reads
// without error must write a text that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/platform/placed_records.h"
#include "platform/json/json_record.h"

namespace {

using placed_records::PlacedBrainrotData;
using placed_records::PlacedBrainrotList;

template <class T>
void Check(std::string_view text) {
    T record;
    const bool ok = static_cast<bool>(FromJson(text, record));
    const std::string written = ToJson(record);  // also after an error: a partly filled record
    if (!ok) return;
    T again;
    if (!FromJson(written, again) || ToJson(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<PlacedBrainrotList>(text);
    Check<PlacedBrainrotData>(text);
    return 0;
}
