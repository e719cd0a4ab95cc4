#pragma once
// Replay events of effects: recording them, and their text form (the strength, then "_x;y;z" for
// every point).
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace rt {

std::string EffectText(float strength, const std::vector<Vector3>& points);
// False when the text holds no strength.
bool ParseEffectText(const std::string& text, float& strength, std::vector<Vector3>& points);
// Records the named handler call while the play scene's recorder runs; nothing otherwise.
void RecordEvent(const std::string& path, const std::string& method, const std::string& parameter);

}  // namespace rt
