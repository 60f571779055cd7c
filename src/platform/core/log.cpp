/*
 * Keeps log lines in a bounded in-memory record and passes them on to an optional console sink and
 * an optional file sink. Info, Warning, Error and Notice all go through Write, which appends to
 * the record, trims it and then feeds whichever sinks are on. They share one state object whose
 * mutex is not recursive, so code that holds the lock must not call a method that takes it.
 */
#include "platform/core/log.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {

struct LogState {
    std::mutex mutex;  // the ANR watchdog thread may log too
    std::deque<LogLine> lines;
    std::size_t dropped = 0;
    std::size_t recordLimit = Log::kDefaultRecordLimit;
    std::size_t fileLimit = Log::kDefaultFileLimitBytes;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleOn = false;
};

LogState& State() {
    // Built on first use, so a log call made during static initialisation elsewhere still finds a
    // ready state.
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.push_back({level, std::string(text)});
    while (s.lines.size() > s.recordLimit) {
        s.lines.pop_front();
        ++s.dropped;
    }
    // The text goes in as an argument, not as the format string, so braces inside a message are
    // printed as they are.
    if (s.consoleOn && s.console) s.console->log(ToSpd(level), "{}", text);
    if (s.file) s.file->log(ToSpd(level), "{}", text);
}

void Log::Notice(std::string_view text) {
    // Write takes and releases the mutex itself, so the lock below may only be taken after it
    // returns.
    Write(LogLevel::Error, text);
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A string_view need not end in a zero byte, hence the explicit length.
    if (!(s.consoleOn && s.console)) std::fprintf(stderr, "[error] %.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

const std::deque<LogLine>& Log::Lines() { return State().lines; }

std::size_t Log::Written() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // With a limit of 3 and five lines logged, 2 are dropped and 3 kept, which gives 5.
    return s.dropped + s.lines.size();
}

std::size_t Log::Dropped() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.dropped;
}

void Log::ClearRecord() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
    s.dropped = 0;
}

std::size_t Log::RecordLimit() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.recordLimit;
}

void Log::SetLimits(std::size_t recordLines, std::size_t fileBytes) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // At least one line is kept, so the newest line survives its own trim in Write.
    s.recordLimit = recordLines > 0 ? recordLines : 1;
    s.fileLimit = fileBytes > 0 ? fileBytes : 1;
    while (s.lines.size() > s.recordLimit) {
        s.lines.pop_front();
        // Lines trimmed here count as dropped too, so lowering the limit leaves Written()
        // unchanged.
        ++s.dropped;
    }
}

void Log::Open(const std::string& logFilePath, bool toConsole) {
    // Must come before the lock, since Close locks the same mutex. It also leaves the file logger
    // null if opening the new file fails.
    Close();
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleOn = toConsole;
    if (!s.console) {
        s.console = std::make_shared<spdlog::logger>("console",
                                                     std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.console->set_pattern("[%l] %v");
    }
    if (!logFilePath.empty()) {
        try {
            s.file = std::make_shared<spdlog::logger>("file", std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                                                                  logFilePath, s.fileLimit, kRotatedFiles));
            s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
            // Info is the lowest level ToSpd yields, so each line reaches the file at once and is
            // not lost in a buffer if the process dies.
            s.file->flush_on(spdlog::level::info);
        } catch (const spdlog::spdlog_ex& e) {
            // Added to the record directly because Write would lock the mutex already held here.
            s.lines.push_back({LogLevel::Error, std::string("cannot open log file ") + logFilePath + ": " + e.what()});
            if (s.consoleOn) s.console->error("cannot open log file {}: {}", logFilePath, e.what());
        }
    }
}

void Log::Close() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) s.file->flush();
    // Only the file sink ends; the record and the console go on taking lines.
    s.file.reset();
}

void Log::SetConsole(bool on) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.consoleOn = on;
    if (on && !s.console) {
        s.console = std::make_shared<spdlog::logger>("console",
                                                     std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.console->set_pattern("[%l] %v");
    }
}

std::string FormatFloat(float value) {
    char buf[64];
    // Without a format argument to_chars gives the shortest text that reads back the same: 0.1f
    // becomes "0.1", where widening it to double first would give 0.10000000149011612. It writes
    // no end byte, so the length comes from res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string FormatDouble(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}
