/*
 * Keeps one process-wide clock state and turns microsecond counts into calendar fields and back.
 * UtcNow reads either the machine's clock or the stored instant, and Now adds the offset to
 * whichever it was. The calendar accessors go from micros to whole seconds to a day number and
 * then to year, month and day, rounding down at each step so that times before 1970 come out
 * right.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cstdio>

namespace {
struct ClockState {
    // The injected clock starts at a fixed moment so headless runs repeat exactly.
    std::int64_t utcMicros = 1798761600LL * 1000000LL;  // 2027-01-01T00:00:00Z
    int offsetMinutes = 0;
    bool system = false;
};
ClockState& State() {
    static ClockState s;
    return s;
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March so that the leap day falls last; January and February belong to
    // the year before. 1970-01-01 thus becomes year 1969 with day-of-year 306.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same March-based year. Day 0 gives era 4, yoe 369, doy
// 306 and mp 10, hence day 1 and month 1, and the last line moves the year from 1969 to 1970.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Plain division rounds toward zero and would put the second before the epoch into day 0;
// FloorDiv(-1, 86400) is -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t SecondsOf(const DateTime& t) { return FloorDiv(t.micros, 1000000); }
}  // namespace

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(SecondsOf(*this), 86400), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(SecondsOf(*this), 86400), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(SecondsOf(*this), 86400), y, m, d);
    return d;
}
int DateTime::Hour() const {
    // Taking away the floored start of the day leaves 0 to 86399 for negative times too: -1 s
    // becomes 86399, which is hour 23.
    return static_cast<int>((SecondsOf(*this) - FloorDiv(SecondsOf(*this), 86400) * 86400) / 3600);
}
int DateTime::Minute() const {
    return static_cast<int>((SecondsOf(*this) - FloorDiv(SecondsOf(*this), 3600) * 3600) / 60);
}
int DateTime::Second() const { return static_cast<int>(SecondsOf(*this) - FloorDiv(SecondsOf(*this), 60) * 60); }

std::string DateTime::ToIsoString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buf;
}

// Checks no ranges: the time fields are summed, so second 90 runs into the next minute. ParseIso
// does its checks before calling this.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, bool utc) {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return DateTime{secs * 1000000, utc};
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text, bool utc) {
    int y, mo, d, h, mi, s;
    char tail;
    // The length alone is not enough: "2027-1-01T00:00:00Z" also has 19 characters, but its Z
    // fills tail, making seven conversions instead of six.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // The month has to be checked before it indexes monthDays below.
    if (mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > monthDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    return FromFields(y, mo, d, h, mi, s, utc);
}

DateTime DeviceClock::UtcNow() {
    ClockState& s = State();
    if (s.system) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        return DateTime{std::chrono::duration_cast<std::chrono::microseconds>(now).count(), true};
    }
    return DateTime{s.utcMicros, true};
}

DateTime DeviceClock::Now() {
    DateTime u = UtcNow();
    return DateTime{u.micros + static_cast<std::int64_t>(State().offsetMinutes) * 60 * 1000000, false};
}

// Stores the UTC instant behind the local time: 12:00 at offset 120 is kept as 10:00. It also
// leaves the system clock, as UtcNow would otherwise ignore the stored value.
void DeviceClock::SetLocal(const DateTime& local) {
    State().system = false;
    State().utcMicros = local.micros - static_cast<std::int64_t>(State().offsetMinutes) * 60 * 1000000;
}

// Shifts local time only; the UTC instant stays as it was.
void DeviceClock::SetUtcOffsetMinutes(int minutes) { State().offsetMinutes = minutes; }
int DeviceClock::UtcOffsetMinutes() { return State().offsetMinutes; }
// Moves the stored instant, which UtcNow reads only while the system clock is off. Negative
// seconds go back, and any part below a microsecond is cut off.
void DeviceClock::Advance(double seconds) { State().utcMicros += static_cast<std::int64_t>(seconds * 1e6); }
void DeviceClock::UseSystemClock(bool on) { State().system = on; }
void DeviceClock::Reset() { State() = ClockState{}; }
