/*
 * Splits the save text at each ';' and reads an id and a slot from each piece that is not empty.
 * The records hold views into the caller's text, which must outlive them. "4:1;;x:2;7:3:9" gives
 * three records: 4 and 1, "x:2" without numbers, and 7 and 3.
 */
#include "steal/house_contents.h"

#include <charconv>

namespace {

// A decimal int, with the spaces around it allowed; nothing else.
std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // Refuses a number too large for int, and one with text left over, such as "12a".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

std::vector<HouseRecord> ParseHouseContents(std::string_view text) {
    std::vector<HouseRecord> out;
    std::size_t start = 0;
    // The end position is allowed: after a final ';' it yields one empty piece, which is dropped.
    while (start <= text.size()) {
        const std::size_t end = text.find(';', start);
        const std::string_view piece = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!piece.empty()) {
            HouseRecord record{piece, std::nullopt, std::nullopt};
            if (const std::size_t colon = piece.find(':'); colon != std::string_view::npos) {
                const std::string_view after = piece.substr(colon + 1);
                record.id = ParseInt(piece.substr(0, colon));
                record.slot = ParseInt(after.substr(0, after.find(':')));
                if (!record.id || !record.slot) record.id = record.slot = std::nullopt;
            }
            out.push_back(record);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}
