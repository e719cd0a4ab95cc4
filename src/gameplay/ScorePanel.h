#pragma once
// The running score of a run, by kind.
#include <string>

#include "gameplay/ScoreType.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class ScorePanel : public Component {
    RT_COMPONENT(ScorePanel)
public:
    // desc labels the points ("air x2"); withElement shows them as a line of their own.
    virtual void AddScore(int amount, ScoreType type, const std::string& desc, bool withElement);
};

}  // namespace rt
