/*
 * Both LogCount overloads pass a predicate to one template, which scans the whole log record again
 * on every call.
 */
#include "support/log_match.h"

namespace {
template <class Match>
int CountLines(const Match& match) {
    int n = 0;
    for (const LogLine& l : Log::Lines())
        if (match(l)) ++n;
    return n;
}
}  // namespace

int LogCount(std::string_view text) {
    // A line that holds the text twice still counts once, and case matters.
    return CountLines([&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCount(LogLevel level, std::string_view text) {
    return CountLines([&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}
