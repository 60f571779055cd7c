#pragma once
// The device's wall clock, separate from the frame clock. The host moves it with the frames; a
// test or scenario may set it anywhere, backwards too.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/reflect.h"

// A date-time with one-second resolution (and microseconds), local or UTC.
struct DateTime {
    std::int64_t micros = 0;  // since 1970-01-01T00:00:00 of its own kind
    bool utc = false;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // "YYYY-MM-DDTHH:MM:SS"
    std::string ToIsoString() const;
    static std::optional<DateTime> ParseIso(const std::string& text, bool utc = false);
    static DateTime FromFields(int year, int month, int day, int hour, int minute, int second, bool utc);
    static DateTime MinValue() { return DateTime{-62135596800LL * 1000000LL, false}; }  // 0001-01-01

    double TotalSecondsSince(const DateTime& earlier) const {
        return static_cast<double>(micros - earlier.micros) / 1e6;
    }
    DateTime AddSeconds(double s) const { return DateTime{micros + static_cast<std::int64_t>(s * 1e6), utc}; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.micros <=> b.micros; }
};

// A date-time held in a field prints as "YYYY-MM-DDTHH:MM:SS" (and is set from that form); its
// parts are `micros` and `utc`.
template <>
struct FieldOpsFor<DateTime> {
    static const FieldOps& ops() {
        static const FieldOps o{.kind = FieldKind::Struct,
                                .typeName = "date",
                                .toText = [](const void* f) { return static_cast<const DateTime*>(f)->ToIsoString(); },
                                .fromText =
                                    [](void* f, std::string_view t) {
                                        auto* d = static_cast<DateTime*>(f);
                                        std::optional<DateTime> parsed = DateTime::ParseIso(std::string(t), d->utc);
                                        if (!parsed) return false;
                                        *d = *parsed;
                                        return true;
                                    },
                                .reflectStruct =
                                    [](void* f, Reflector& r) {
                                        auto* d = static_cast<DateTime*>(f);
                                        r.field("micros", d->micros);
                                        r.field("utc", d->utc);
                                    }};
        return o;
    }
};

struct DeviceClock {
    static DateTime Now();  // local
    static DateTime UtcNow();
    static void SetLocal(const DateTime& local);
    static void SetUtcOffsetMinutes(int minutes);
    static int UtcOffsetMinutes();
    static void Advance(double seconds);
    // Follow the machine's real clock (the window host) or the injected one (headless, default).
    static void UseSystemClock(bool on);
    static void Reset();
};
