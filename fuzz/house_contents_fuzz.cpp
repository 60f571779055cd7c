// The steal-mode house contents save "PurchasedBrainrots_<mode>": records "<id>:<slot>;".
#include "fuzz_text.h"
#include "steal/house_contents.h"

// Parses the input and aborts when a record breaks one of three rules.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    for (const HouseRecord& record : ParseHouseContents(text)) {
        fuzz::Require(!record.piece.empty() && record.piece.find(';') == std::string_view::npos);
        // The piece must lie inside the input itself, not in a copy.
        fuzz::Require(record.piece.data() >= text.data() &&
                      record.piece.data() + record.piece.size() <= text.data() + text.size());
        // A record has both id and slot, or neither.
        fuzz::Require(record.id.has_value() == record.slot.has_value());
    }
    return 0;
}
