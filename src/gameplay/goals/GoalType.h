#pragma once
#include <string>

namespace rt {

// What a goal measures.
enum class GoalType {
    Score = 0,
    Bones = 1,
    Flips = 2,
    Air = 3,
    VehicleParts = 4,
    ScoreWithoutVehicle = 5,
    Velocity = 6,
    TNT = 7,
    Arrows = 8,
    Saws = 9,
    ScoreAlive = 10,
    Meters = 11,
};

// The enumerator's name: "ScoreWithoutVehicle" for GoalType::ScoreWithoutVehicle.
const std::string& GoalTypeName(GoalType type);

}  // namespace rt
