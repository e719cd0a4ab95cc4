#include "gameplay/goals/GoalSequence.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "gameplay/goals/GoalVariant.h"
#include "platform/core/Random.h"

namespace rt {

std::vector<Goal> BuildGoalSequence() {
    RandomGenerator random(GOAL_SEED);  // its own generator, so other draws cannot shift the sequence
    std::vector<GoalVariant> remaining = CreateGoalVariants();
    std::vector<Goal> goals;
    while (!remaining.empty()) {
        const int made = static_cast<int>(goals.size());
        std::vector<GoalVariant*> eligible;
        for (GoalVariant& variant : remaining)
            if (variant.ApearAfter() <= made) eligible.push_back(&variant);
        // Only when every template left joins later than now: then they all join at once.
        if (eligible.empty())
            for (GoalVariant& variant : remaining) eligible.push_back(&variant);

        // Fixed for ever: Fisher-Yates from the end, j = Range(0, i + 1) for i = size-1 down to 1.
        for (int i = static_cast<int>(eligible.size()) - 1; i > 0; --i)
            std::swap(eligible[i], eligible[random.Range(0, i + 1)]);

        for (GoalVariant* variant : eligible)
            goals.push_back(*variant->GetNextGoal(110 + 10 * static_cast<int>(goals.size())));
        std::erase_if(remaining, [](const GoalVariant& variant) { return variant.Left() == 0; });
    }
    return goals;
}

std::string GoalsToJsonLines(const std::vector<Goal>& goals) {
    std::string out;
    for (size_t i = 0; i < goals.size(); ++i) {
        const Goal& goal = goals[i];
        nlohmann::ordered_json line;
        line["index"] = i;
        line["type"] = GoalTypeName(goal.Type());
        line["amount"] = goal.Amount();
        line["once"] = goal.InOneDismount();
        line["additional"] = goal.Additional();
        line["reward"] = goal.Reward();
        line["description"] = goal.Description();
        out += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
    return out;
}

}  // namespace rt
