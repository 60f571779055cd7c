#pragma once
// Matchers over the log record (the lines since the last Log::ClearRecord): how many lines hold a
// piece of text, at any level or at one. Part of the shared test support (engine_test.h).
#include <string_view>

#include "platform/core/log.h"

int LogCount(std::string_view text);
int LogCount(LogLevel level, std::string_view text);
inline bool Logged(std::string_view text) { return LogCount(text) > 0; }
inline bool Logged(LogLevel level, std::string_view text) { return LogCount(level, text) > 0; }
inline int Warnings(std::string_view text) { return LogCount(LogLevel::Warning, text); }
inline int Errors(std::string_view text) { return LogCount(LogLevel::Error, text); }
