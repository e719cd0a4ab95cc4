#include "gameplay/ScorePanel.h"

#include "platform/core/ComponentRegistry.h"

namespace rt {

void ScorePanel::AddScore(int amount, ScoreType type, const std::string& desc, bool withElement) {}

RT_REGISTER_COMPONENT(ScorePanel)

}  // namespace rt
