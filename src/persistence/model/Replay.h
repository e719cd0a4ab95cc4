#pragma once
// A recorded run: value curves, events and, for a custom level, a copy of the level.
#include <optional>
#include <vector>

#include "persistence/model/CustomLevel.h"
#include "persistence/model/ReplayCurve.h"
#include "persistence/model/ReplayEvent.h"

namespace rt {

struct Replay {
    std::vector<ReplayCurve> Curves;
    std::vector<ReplayEvent> Events;
    std::optional<rt::CustomLevel> CustomLevel;  // none on a built-in level
    bool operator==(const Replay&) const = default;
};

}  // namespace rt
