#pragma once
// The game's log: info, warning and error lines go to the console, to a file in the data folder
// and to an in-memory record that the scenario runner and the tests read.
//
// Both are bounded: the record keeps the latest RecordLimit() lines (the oldest are dropped, and
// Dropped() counts them), and the file rotates at its size limit: game.log goes on in game.1.log
// and game.2.log, and the oldest is deleted.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // An error the player must see: logged, and written to the terminal even while the console
    // sink is off (as under the scenario runner).
    static void Notice(std::string_view text);

    // The lines kept of what this process logged, oldest first: Lines()[i] is line number
    // Dropped() + i of the record (counting from 0 since the last ClearRecord).
    static const std::deque<LogLine>& Lines();
    // Lines logged since the last ClearRecord, kept or not.
    static std::size_t Written();
    // Lines dropped from the front of the record because of its bound.
    static std::size_t Dropped();
    static void ClearRecord();

    static constexpr std::size_t kDefaultRecordLimit = 100000;
    static constexpr std::size_t kDefaultFileLimitBytes = 4u << 20;
    static constexpr std::size_t kRotatedFiles = 2;
    static std::size_t RecordLimit();
    // For tests: other bounds (the file's applies from the next Open).
    static void SetLimits(std::size_t recordLines, std::size_t fileBytes);

    // Console and file sinks. Without a call to Open only the in-memory record is kept (tests).
    static void Open(const std::string& logFilePath, bool toConsole);
    static void Close();
    static void SetConsole(bool on);
};

// Designer-facing names, as game code calls them.
struct Debug {
    static void Log(std::string_view text) { ::Log::Info(text); }
    static void LogWarning(std::string_view text) { ::Log::Warning(text); }
    static void LogError(std::string_view text) { ::Log::Error(text); }
};

// Floats in texts: the shortest decimal form that reads back as the same float.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
