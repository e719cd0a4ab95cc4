#pragma once
// The fixed sequence of 330 goals. A stored goal index is a position in it, so it must come out the
// same on every start and in every version.
#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/goals/Goal.h"

namespace rt {

constexpr uint32_t GOAL_SEED = 24;

// Builds the sequence; descriptions are in the current language.
std::vector<Goal> BuildGoalSequence();

// One JSON object per goal and line: index, type, amount, once, additional, reward, description.
std::string GoalsToJsonLines(const std::vector<Goal>& goals);

}  // namespace rt
