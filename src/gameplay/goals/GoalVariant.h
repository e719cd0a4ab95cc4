#pragma once
// A template that yields Count goals of one kind, the n-th with the target AmountFunc(n).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/goals/Goal.h"

namespace rt {

class GoalVariant {
public:
    // aperAfter: the template takes part once at least this many goals are built.
    GoalVariant(GoalType type, bool once, std::string add, int count, std::function<int(int)> amountFunc,
                int aperAfter);

    GoalType Type() const { return _type; }
    bool InOneDismount() const { return _inOneDismount; }
    const std::string& Additional() const { return _additional; }
    int Count() const { return _count; }
    int Left() const { return _left; }
    int ApearAfter() const { return _apearAfter; }
    int Amount(int n) const { return _amountFunc(n); }

    // The next of its goals, or none when all are made.
    std::optional<Goal> GetNextGoal(int reward);

private:
    GoalType _type;
    bool _inOneDismount;
    std::string _additional;
    int _count;
    int _left;
    std::function<int(int)> _amountFunc;
    int _apearAfter;
};

// The 41 templates of the goal sequence, in their fixed order, none used yet.
std::vector<GoalVariant> CreateGoalVariants();

}  // namespace rt
