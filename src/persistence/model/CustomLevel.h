#pragma once
// A level built in the level editor, as stored in its file and inside replays and backups.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/model/CustomVector3.h"
#include "persistence/model/DateTime.h"
#include "persistence/model/LevelItemInfo.h"

namespace rt {

struct CustomLevel {
    std::string Name;
    std::optional<std::vector<uint8_t>> Image;  // PNG, 480 x 360; none inside a replay
    DateTime Time;                              // unset inside a replay
    CustomVector3 StickmanZonePosition{0, 5, 0.1f};
    std::vector<LevelItemInfo> LevelItemsInfo;
    bool IsValid = false;
    CustomVector3 CameraPosition{-2, -3, -100};
    float CameraOrtho = 14;

    CustomLevel() = default;
    explicit CustomLevel(std::string name) : Name(std::move(name)) {}
    bool operator==(const CustomLevel&) const = default;
};

}  // namespace rt
