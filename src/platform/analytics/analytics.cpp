/*
 * Builds one JSON line per event or revenue report, passes it to Append for the optional record
 * file, then keeps the structure itself in memory. Both paths share one static State, which lives
 * until Reset replaces it. A file failure ends only the writing; the lists go on growing.
 */
#include "platform/analytics/analytics.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace {
struct State {
    std::vector<AnalyticsEvent> events;
    std::vector<AttributionReport> reports;
    std::string file;
};
State& S() {
    static State s;
    return s;
}
void Append(const nlohmann::ordered_json& line) {
    if (S().file.empty()) return;
    // Capped: a full record becomes <file>.1 (replacing the one before) and a new one begins.
    std::error_code ec;
    // For a file that does not exist yet, file_size returns the largest value and sets ec, so !ec
    // is what prevents a rotation. The size is checked before the line is added: with a limit of
    // 100, a 90-byte file still takes a 30-byte line and rotates at the next one.
    if (std::filesystem::file_size(S().file, ec) >= Analytics::FileLimitBytes() && !ec) {
        std::filesystem::rename(S().file, S().file + ".1", ec);
        if (ec) {
            Log::Error("cannot rotate the analytics record " + S().file + " (" + ec.message() +
                       "); it is no longer written");
            S().file.clear();
            return;
        }
    }
    std::ofstream out(S().file, std::ios::app);
    if (!out) {
        Log::Error("cannot write the analytics record " + S().file);
        S().file.clear();
        return;
    }
    // The replace handler substitutes invalid UTF-8; the default one would throw out of the
    // logging call.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}
}  // namespace

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParam> params) {
    nlohmann::ordered_json line;
    line["event"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (auto& param : params) {
        // Numbers go into the record as numbers when their text reads as one.
        char* end = nullptr;
        const double number = param.numeric ? std::strtod(param.value.c_str(), &end) : 0;
        // strtod must consume the whole text: "12" becomes a number, "12px" stays a string, and so
        // does "inf", which JSON cannot hold.
        if (param.numeric && end && *end == '\0' && !param.value.empty() && std::isfinite(number))
            p[param.name] = number;
        else p[param.name] = param.value;
    }
    line["params"] = p;
    Append(line);
    S().events.push_back({name, std::move(params)});
}

AnalyticsParam AnalyticsParam::Number(std::string name, double value) {
    return {std::move(name), FormatDouble(value), true};
}

void Analytics::ReportAdRevenue(AttributionReport report) {
    nlohmann::ordered_json line;
    line["attribution"] = report.network;
    line["mediation"] = report.mediation;
    line["revenue"] = report.revenue;
    line["currency"] = report.currency;
    for (auto& [k, v] : report.extra) line[k] = v;
    Append(line);
    S().reports.push_back(std::move(report));
}

const std::vector<AnalyticsEvent>& Analytics::Events() { return S().events; }
const std::vector<AttributionReport>& Analytics::Reports() { return S().reports; }
void Analytics::SetRecordFile(const std::string& path) { S().file = path; }
std::size_t& Analytics::FileLimitBytes() {
    static std::size_t limit = kDefaultFileLimitBytes;
    return limit;
}
// The limit behind FileLimitBytes lives outside State and survives this.
void Analytics::Reset() { S() = State{}; }
