#pragma once
// Names a component kind the way stored files do: its full type name and its library's display name.
#include <string>
#include <string_view>

namespace rt {

// The display name every game class is stored under.
inline constexpr std::string_view GAME_LIBRARY = "Ragtumble, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct TypeReference {
    std::string FullName;      // empty: no kind (stored as null)
    std::string AssemblyName;  // display name of the defining library

    static TypeReference GameType(std::string_view name) { return {std::string(name), std::string(GAME_LIBRARY)}; }
    bool operator==(const TypeReference&) const = default;
};

}  // namespace rt
