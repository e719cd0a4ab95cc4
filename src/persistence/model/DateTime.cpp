#include "persistence/model/DateTime.h"

#include <chrono>
#include <ctime>

namespace rt {

namespace {
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000;  // 1970-01-01 in ticks
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The stored reading is the local wall clock, so shift UTC by the zone's offset.
    const int64_t wall = static_cast<int64_t>(seconds) + local.tm_gmtoff;
    DateTime t = FromUnixSeconds(wall, DateTimeKind::Local);
    t.Ticks += (micros % 1000000) * 10;
    return t;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    return DateTime{UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND, kind};
}

int64_t DateTime::ToUnixSeconds() const { return (Ticks - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND; }

}  // namespace rt
