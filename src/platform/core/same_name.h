#pragma once
// Whether two names are the same, compared in place: the names the engine looks up by every frame
// (input axes, animator parameters) are short, and a library call per compare costs more than
// the compare.
#include <cstddef>
#include <string_view>

inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
