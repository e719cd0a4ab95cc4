#pragma once
// One goal of the sequence; immutable once built. The description is localized when it is built.
#include <string>

#include "gameplay/goals/GoalType.h"

namespace rt {

class Goal {
public:
    // additional: the body region ("Leg", "Arm", "Spine", "Head") of a Bones goal, else empty.
    Goal(int reward, GoalType type, int amount, bool inOneDismount, std::string additional);

    int Reward() const { return _reward; }
    GoalType Type() const { return _type; }
    int Amount() const { return _amount; }
    bool InOneDismount() const { return _inOneDismount; }
    const std::string& Additional() const { return _additional; }
    const std::string& Description() const { return _description; }

    // The stored progress (UserData.GoalValue), rounded half to even, has reached Amount.
    bool CheckForComplete() const;
    // "(p / Amount)" with the progress rounded and held within 0..Amount.
    std::string GetAmountDescription() const;

private:
    int _reward;
    GoalType _type;
    int _amount;
    bool _inOneDismount;
    std::string _additional;
    std::string _description;
};

}  // namespace rt
