#pragma once
// The description of a recorded run, kept beside its replay.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/model/DateTime.h"

namespace rt {

struct DismountData {
    DateTime Time;
    std::string DollName;
    std::string LevelName;
    int32_t PoseIndex = 0;
    std::optional<std::string> VehicleName;               // none or empty: no vehicle
    std::vector<std::optional<std::string>> PropNames;    // one per prop spot; none or empty: empty spot
    int32_t Score = 0;
    std::optional<std::vector<std::vector<int32_t>>> SpawnedIds;  // per spawner; none without spawners
    bool operator==(const DismountData&) const = default;
};

}  // namespace rt
