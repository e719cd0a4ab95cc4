#pragma once
// The component kind a replay curve names, as stored files keep it, and back to the type name the
// animation system binds by ("Transform", "ScoreReplayElement").
#include <string>
#include <string_view>

#include "persistence/model/TypeReference.h"

namespace rt {

// Engine kinds (transform, sprite renderer, camera) live in the platform library.
TypeReference EngineComponentKind(std::string_view typeName);
TypeReference GameComponentKind(std::string_view typeName);
// The last part of the full name: "Ragtumble.Platform.Transform" gives "Transform".
std::string ComponentTypeName(const TypeReference& kind);

}  // namespace rt
