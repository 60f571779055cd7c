#pragma once
// Analytics events and ad-revenue attribution reports, as the game sends them. Every event is
// kept in memory for checks; the data folder gets a copy as JSON lines when a file is set.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct AnalyticsParam {
    std::string name;
    std::string value;  // numbers as their shortest text
    bool numeric = false;

    static AnalyticsParam Text(std::string name, std::string value) {
        return {std::move(name), std::move(value), false};
    }
    static AnalyticsParam Number(std::string name, double value);
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
};

struct AttributionReport {
    std::string network;
    std::string mediation;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> extra;
};

class Analytics {
public:
    static void LogEvent(const std::string& name, std::vector<AnalyticsParam> params = {});
    static void ReportAdRevenue(AttributionReport report);
    static const std::vector<AnalyticsEvent>& Events();
    static const std::vector<AttributionReport>& Reports();
    // Appends every later event and report to this file as JSON lines ("" turns it off). The file
    // is capped: once it holds FileLimitBytes() it becomes <file>.1 and a new one begins.
    static void SetRecordFile(const std::string& path);
    static constexpr std::size_t kDefaultFileLimitBytes = 8u << 20;
    static std::size_t& FileLimitBytes();  // tests set a smaller one
    static void Reset();
};
