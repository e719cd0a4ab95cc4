/*
 * Lists the templates that BuildGoalSequence draws from, each with a linear target. In every round
 * the builder takes one goal from each template that may take part, until none has goals left. The
 * order of the rows matters because the seeded shuffle swaps by position: moving a row would put
 * other goals at the same indices.
 */
#include "gameplay/goals/GoalVariant.h"

namespace rt {
namespace {

// Every template's target grows linearly: factor * n + offset.
std::function<int(int)> Linear(int factor, int offset = 0) {
    // n starts at 1, so Linear(4, -3) gives 1, 5, 9 and, for a tenth goal, 37.
    return [factor, offset](int n) { return factor * n + offset; };
}

}  // namespace

// Stored goal indices point into the sequence built from this list: never reorder or edit it.
std::vector<GoalVariant> CreateGoalVariants() {
    using T = GoalType;
    constexpr bool ONCE = true;
    constexpr bool TOTAL = false;
    // The last number is how many goals must exist before the template joins, tested only between
    // rounds. Seven templates start at 0, so the first rounds begin with 0, 7 and 14 goals, and
    // the templates with 10 join in the third. Several later rows carry on from an earlier one of
    // the same kind: Air ONCE runs from 2 to 6, and its row at 180 goes on with 7 to 10.
    return {
        GoalVariant(T::Score, ONCE, "", 10, Linear(2000), 0),
        GoalVariant(T::Score, TOTAL, "", 10, Linear(10000), 0),
        GoalVariant(T::ScoreWithoutVehicle, ONCE, "", 10, Linear(1500), 20),
        GoalVariant(T::ScoreWithoutVehicle, TOTAL, "", 10, Linear(10000), 20),
        GoalVariant(T::Air, ONCE, "", 5, Linear(1, 1), 0),
        GoalVariant(T::Air, TOTAL, "", 10, Linear(5), 0),
        GoalVariant(T::Flips, ONCE, "", 5, Linear(1), 0),
        GoalVariant(T::Flips, TOTAL, "", 10, Linear(3), 0),
        GoalVariant(T::VehicleParts, ONCE, "", 9, Linear(1), 10),
        GoalVariant(T::VehicleParts, TOTAL, "", 9, Linear(10), 10),
        GoalVariant(T::Velocity, ONCE, "", 10, Linear(10, 10), 0),
        GoalVariant(T::Bones, ONCE, "", 10, Linear(4, -3), 10),
        GoalVariant(T::Bones, TOTAL, "", 10, Linear(20), 10),
        GoalVariant(T::Bones, ONCE, "Leg", 5, Linear(2), 30),
        GoalVariant(T::Bones, TOTAL, "Leg", 5, Linear(20), 30),
        GoalVariant(T::Bones, ONCE, "Arm", 5, Linear(2), 30),
        GoalVariant(T::Bones, TOTAL, "Arm", 5, Linear(20), 30),
        GoalVariant(T::Bones, ONCE, "Spine", 5, Linear(1), 30),
        GoalVariant(T::Bones, TOTAL, "Spine", 5, Linear(20), 30),
        GoalVariant(T::Bones, ONCE, "Head", 5, Linear(1), 30),
        GoalVariant(T::Bones, TOTAL, "Head", 5, Linear(20), 30),
        GoalVariant(T::Score, ONCE, "", 10, Linear(3000, 20000), 158),
        GoalVariant(T::Score, TOTAL, "", 10, Linear(30000, 100000), 158),
        GoalVariant(T::ScoreWithoutVehicle, ONCE, "", 10, Linear(1500, 15000), 158),
        GoalVariant(T::ScoreWithoutVehicle, TOTAL, "", 10, Linear(10000, 100000), 158),
        GoalVariant(T::Air, ONCE, "", 4, Linear(1, 6), 180),
        GoalVariant(T::Air, TOTAL, "", 5, Linear(5, 50), 158),
        GoalVariant(T::VehicleParts, TOTAL, "", 3, Linear(10, 90), 160),
        GoalVariant(T::TNT, ONCE, "", 10, Linear(1), 158),
        GoalVariant(T::TNT, TOTAL, "", 10, Linear(5), 158),
        GoalVariant(T::Bones, ONCE, "", 6, Linear(2, 38), 180),
        GoalVariant(T::Bones, TOTAL, "", 5, Linear(20, 200), 160),
        GoalVariant(T::ScoreAlive, ONCE, "", 10, Linear(1000), 242),
        GoalVariant(T::ScoreAlive, TOTAL, "", 5, Linear(5000), 242),
        GoalVariant(T::Arrows, ONCE, "", 10, Linear(1), 242),
        GoalVariant(T::Arrows, TOTAL, "", 10, Linear(10), 242),
        GoalVariant(T::Saws, ONCE, "", 10, Linear(1), 242),
        GoalVariant(T::Saws, TOTAL, "", 10, Linear(10), 242),
        GoalVariant(T::Meters, ONCE, "", 12, Linear(5, 40), 242),
        GoalVariant(T::Meters, TOTAL, "", 12, Linear(50, 250), 242),
        GoalVariant(T::TNT, TOTAL, "", 10, Linear(5, 50), 250),
    };
}

}  // namespace rt
