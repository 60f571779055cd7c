#pragma once
// The game's log: info, warning and error lines go to the console, to a file in the data folder
// and to an in-memory record that the scenario runner and the tests read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

    // Everything logged by this process, oldest first.
    static const std::vector<LogLine>& Lines();
    static void ClearRecord();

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
