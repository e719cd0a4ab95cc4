/*
 * Builds a goal's localized sentence once, in the constructor, and compares the goal's amount with
 * the progress stored in the user data. The progress lives outside the goal, so completion and the
 * progress text are worked out afresh on each call.
 */
#include "gameplay/goals/Goal.h"

#include <algorithm>

#include "localization/FormatText.h"
#include "localization/Sl.h"
#include "persistence/prefs/UserData.h"
#include "platform/core/Math.h"

namespace rt {
namespace {

std::string BuildDescription(GoalType type, int amount, bool once, const std::string& additional) {
    const std::string a = std::to_string(amount);
    const auto V = [](const std::string& key) { return Sl::GetValue(key); };
    // Passes the amount to the lookup as well, so the noun can follow the number.
    const auto N = [amount](const std::string& key) { return Sl::GetValue(key, amount); };
    std::string text;
    switch (type) {
        case GoalType::Score: text = V("GoalScore") + " " + a + " " + N("NPoints"); break;
        case GoalType::Bones:
            // The body region becomes part of the key: "Leg" looks up "GoalBreakLeg", and an empty
            // one falls back to the general "GoalBones".
            text = V("GoalBreak") + " " + V(additional.empty() ? "GoalBones" : "GoalBreak" + additional) + " " + a +
                   " " + N("NTimes");
            break;
        case GoalType::Flips: text = V("GoalMake") + " " + a + " " + N("NFlips"); break;
        case GoalType::Air: text = V("GoalAir") + " " + a + " " + N("NSeconds"); break;
        case GoalType::VehicleParts: text = V("GoalBreak") + " " + a + " " + N("NVehicleParts"); break;
        case GoalType::ScoreWithoutVehicle:
            text = V("GoalScore") + " " + a + " " + N("NPoints") + " " + V("GoalWithoutVehicle");
            break;
        case GoalType::Velocity: text = FormatText(V("GoalVelocity"), {a}); break;
        case GoalType::TNT: text = FormatText(V("GoalTNT"), {a}); break;
        case GoalType::Arrows: text = V("GoalArrows") + " " + a + " " + N("NTimes"); break;
        case GoalType::Saws: text = V("GoalSaws") + " " + a + " " + N("NTimes"); break;
        case GoalType::ScoreAlive: text = V("GoalScore") + " " + a + " " + N("NPoints") + " " + V("GoalAlive"); break;
        case GoalType::Meters: text = V("GoalMeters") + " " + a + " " + N("NMeters"); break;
    }
    if (once) text += " " + V("GoalOnce");
    return text;
}

}  // namespace

// Members are initialised in the order they are declared, so the description, declared last, sees
// the adjusted once flag. It must read _additional, as the parameter has been moved from by then.
Goal::Goal(int reward, GoalType type, int amount, bool inOneDismount, std::string additional)
    : _reward(reward),
      _type(type),
      _amount(amount),
      // Top speed is a property of one run, whatever the template says.
      _inOneDismount(inOneDismount || type == GoalType::Velocity),
      _additional(std::move(additional)),
      _description(BuildDescription(_type, _amount, _inOneDismount, _additional)) {}

namespace {
int Progress() { return Mathf::RoundToInt(UserData::Instance().GoalValue.Value()); }
}  // namespace

// With an amount of 10, a stored 9.5 rounds to 10 and completes the goal, while 9.4 doesn't.
bool Goal::CheckForComplete() const { return Progress() >= _amount; }

std::string Goal::GetAmountDescription() const {
    // Progress beyond the goal is cut, so 15 of 10 shows as "(10 / 10)". The inner max keeps the
    // upper bound from falling below 0, which std::clamp doesn't allow.
    const int p = std::clamp(Progress(), 0, std::max(0, _amount));
    return "(" + std::to_string(p) + " / " + std::to_string(_amount) + ")";
}

}  // namespace rt
