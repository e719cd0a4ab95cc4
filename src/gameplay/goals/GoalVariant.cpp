/*
 * Counts a template down as its goals are handed out, one per call.
 */
#include "gameplay/goals/GoalVariant.h"

#include <utility>

namespace rt {

GoalVariant::GoalVariant(GoalType type, bool once, std::string add, int count, std::function<int(int)> amountFunc,
                         int aperAfter)
    : _type(type),
      _inOneDismount(once),
      _additional(std::move(add)),
      _count(count),
      _left(count),
      _amountFunc(std::move(amountFunc)),
      _apearAfter(aperAfter) {}

std::optional<Goal> GoalVariant::GetNextGoal(int reward) {
    if (_left == 0) return std::nullopt;
    // n counts up from 1: of 10 goals, 10 left gives 1 and 1 left gives 10.
    const int n = _count - _left + 1;
    --_left;
    return Goal(reward, _type, _amountFunc(n), _inOneDismount, _additional);
}

}  // namespace rt
