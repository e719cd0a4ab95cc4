/*
 * Builds the type references stored with curves from bare type names, and cuts a stored full name
 * back to the bare one.
 */
#include "replay/ComponentKind.h"

namespace rt {

namespace {
constexpr std::string_view ENGINE_NAMESPACE = "Ragtumble.Platform.";
constexpr std::string_view ENGINE_LIBRARY = "Ragtumble.Platform, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}  // namespace

TypeReference EngineComponentKind(std::string_view typeName) {
    return {std::string(ENGINE_NAMESPACE) + std::string(typeName), std::string(ENGINE_LIBRARY)};
}

TypeReference GameComponentKind(std::string_view typeName) { return TypeReference::GameType(typeName); }

std::string ComponentTypeName(const TypeReference& kind) {
    const size_t dot = kind.FullName.rfind('.');
    // A name without a dot is returned whole; otherwise the cut starts one past the last dot.
    return dot == std::string::npos ? kind.FullName : kind.FullName.substr(dot + 1);
}

}  // namespace rt
