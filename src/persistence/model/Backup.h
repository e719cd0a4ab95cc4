#pragma once
// The snapshot of all progress kept in the backup file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/model/CustomLevel.h"
#include "persistence/model/DismountData.h"
#include "persistence/model/OrderedMap.h"
#include "persistence/model/Replay.h"
#include "persistence/prefs/StatisticsName.h"

namespace rt {

struct Backup {
    int32_t Coins = 0;
    int32_t GoalIndex = 0;
    float GoalValue = 0;
    int32_t PlayedTime = 0;
    OrderedMap<std::string, bool> ItemBuyStatus;
    std::vector<CustomLevel> Customlevels;  // lower-case l, as stored
    OrderedMap<std::string, int32_t> LevelsRecords;
    OrderedMap<std::string, std::optional<Replay>> Replays;  // none: the replay file was missing
    OrderedMap<std::string, std::optional<DismountData>> ReplaysData;
    OrderedMap<StatisticsName, int32_t> Statistics;

    Backup() = default;
    Backup(int32_t coins, int32_t goalIndex, float goalValue, int32_t playedTime)
        : Coins(coins), GoalIndex(goalIndex), GoalValue(goalValue), PlayedTime(playedTime) {}
    bool operator==(const Backup&) const = default;
};

}  // namespace rt
