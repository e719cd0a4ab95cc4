/*
 * Looks names up by enum value, so the list must keep the enum's order; a value outside it throws.
 */
#include "gameplay/goals/GoalType.h"

#include <array>

namespace rt {

const std::string& GoalTypeName(GoalType type) {
    static const std::array<std::string, 12> names = {
        "Score", "Bones", "Flips", "Air", "VehicleParts", "ScoreWithoutVehicle",
        "Velocity", "TNT", "Arrows", "Saws", "ScoreAlive", "Meters",
    };
    return names.at(static_cast<size_t>(type));
}

}  // namespace rt
