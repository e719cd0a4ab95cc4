#pragma once
// The fifteen statistics, in the order the statistics screen lists them. Their names are also their
// store keys (after "Statistics: ") and their localization keys.
#include <array>
#include <string>

namespace rt {

enum class StatisticsName {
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

constexpr int STATISTICS_COUNT = 15;

// Every statistic in value order.
const std::array<StatisticsName, STATISTICS_COUNT>& AllStatistics();
// "BestScore" for StatisticsName::BestScore.
const std::string& StatisticsNameText(StatisticsName name);

}  // namespace rt
