/*
 * Ties each statistic's stored number to its text. Both conversions treat the number as a position
 * in STATISTICS_NAMES, so the values must run from 0 without gaps, and the enumeration, the count
 * and the names must change together.
 */
#pragma once
// The fifteen statistics, by their stored numeric values.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

enum class StatisticsName : int32_t {
    StartsCount = 0,
    BestScore = 1,
    MaxBrokenBones = 2,
    BrokenBones = 3,
    BrokenHead = 4,
    BrokenSpine = 5,
    BrokenArms = 6,
    BrokenLegs = 7,
    MaxFlipsCount = 8,
    FlipsCount = 9,
    MaxAirTime = 10,
    AirTime = 11,
    BrokenVehicleParts = 12,
    MaxSpeed = 13,
    TotalDismemberments = 14,
};

inline constexpr int STATISTICS_COUNT = 15;

// In the order of the enumeration: position 10 is "MaxAirTime". A name left out would still
// compile, moving the later ones down and leaving an empty text at the end.
inline constexpr std::array<std::string_view, STATISTICS_COUNT> STATISTICS_NAMES = {
    "StartsCount", "BestScore",  "MaxBrokenBones", "BrokenBones",        "BrokenHead",
    "BrokenSpine", "BrokenArms", "BrokenLegs",     "MaxFlipsCount",      "FlipsCount",
    "MaxAirTime",  "AirTime",    "BrokenVehicleParts", "MaxSpeed", "TotalDismemberments"};

// The name of a defined value; empty for a number outside the enumeration.
constexpr std::string_view StatisticsNameText(StatisticsName name) {
    const auto i = static_cast<int32_t>(name);
    return i >= 0 && i < STATISTICS_COUNT ? STATISTICS_NAMES[i] : std::string_view{};
}

// The match is exact, including case; unknown text gives none.
constexpr std::optional<StatisticsName> StatisticsNameFromText(std::string_view text) {
    for (int i = 0; i < STATISTICS_COUNT; ++i)
        if (STATISTICS_NAMES[i] == text) return static_cast<StatisticsName>(i);
    return std::nullopt;
}

}  // namespace rt
