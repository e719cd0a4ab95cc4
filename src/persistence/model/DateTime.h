#pragma once
// A clock reading as stored files keep it: 100-nanosecond ticks since 0001-01-01 and a kind.
// The game stores local readings; a time never set is 0 ticks of kind Unspecified.
#include <cstdint>

namespace rt {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

struct DateTime {
    static constexpr int64_t MAX_TICKS = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t TICKS_PER_SECOND = 10000000;

    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    constexpr bool IsSet() const { return Ticks != 0 || Kind != DateTimeKind::Unspecified; }
    constexpr bool operator==(const DateTime&) const = default;
    // Ordering looks at the ticks only, so local and unspecified readings sort together.
    constexpr bool operator<(const DateTime& o) const { return Ticks < o.Ticks; }

    // The local wall clock now, kind Local.
    static DateTime Now();
    // Seconds since 1970-01-01 of the same wall clock (no time-zone shift is applied either way).
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind);
    int64_t ToUnixSeconds() const;
};

}  // namespace rt
