#pragma once
// One placed item of a custom level.
#include <cstdint>
#include <string>
#include <utility>

#include "persistence/model/CustomVector3.h"

namespace rt {

struct LevelItemInfo {
    std::string Name;  // the item template's name
    CustomVector3 Position;
    CustomVector3 Rotation;  // Euler angles in degrees
    CustomVector3 Scale;
    int32_t Speed = 0;
    bool IsKinematic = false;

    LevelItemInfo() = default;
    LevelItemInfo(std::string name, int32_t speed, bool isKinematic, CustomVector3 position, CustomVector3 rotation,
                  CustomVector3 scale)
        : Name(std::move(name)), Position(position), Rotation(rotation), Scale(scale), Speed(speed),
          IsKinematic(isKinematic) {}
    bool operator==(const LevelItemInfo&) const = default;
};

}  // namespace rt
