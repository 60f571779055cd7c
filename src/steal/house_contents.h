#pragma once
// The text of the house contents save "PurchasedBrainrots_{0}": records "<id>:<slot>;" in the
// order the brainrots were placed. Empty pieces are dropped; a record that is not two decimal
// numbers around a colon (further ":" parts are ignored) keeps its text with no numbers.
#include <optional>
#include <string_view>
#include <vector>

struct HouseRecord {
    std::string_view piece;  // the record's text, without its ';'
    std::optional<int> id;
    std::optional<int> slot;  // both set, or neither
};

std::vector<HouseRecord> ParseHouseContents(std::string_view text);
