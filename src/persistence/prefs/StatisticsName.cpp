/*
 * Provides the list of statistics and their texts, both built on first use and indexed by the
 * enum's numeric value; the returned references stay valid until static objects are destroyed.
 */
#include "persistence/prefs/StatisticsName.h"

namespace rt {

const std::array<StatisticsName, STATISTICS_COUNT>& AllStatistics() {
    static const std::array<StatisticsName, STATISTICS_COUNT> all = [] {
        std::array<StatisticsName, STATISTICS_COUNT> names{};
        // Relies on the enum values running from 0 without gaps.
        for (int i = 0; i < STATISTICS_COUNT; ++i) names[i] = static_cast<StatisticsName>(i);
        return names;
    }();
    return all;
}

const std::string& StatisticsNameText(StatisticsName name) {
    static const std::array<std::string, STATISTICS_COUNT> texts = {
        "StartsCount", "BestScore",  "MaxBrokenBones", "BrokenBones",        "BrokenHead",
        "BrokenSpine", "BrokenArms", "BrokenLegs",     "MaxFlipsCount",      "FlipsCount",
        "MaxAirTime",  "AirTime",    "BrokenVehicleParts", "MaxSpeed",       "TotalDismemberments",
    };
    // The texts must keep the enum's order; at() throws for a value outside the table.
    return texts.at(static_cast<size_t>(name));
}

}  // namespace rt
