#pragma once
// The 32 named layers of the project (assets/ProjectSettings/Layers.json: an array of names).
#include <string>

namespace rt {

class Layers {
public:
    static constexpr int kCount = 32;
    // -1 when no layer has this name.
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    // Bit mask of the named layers; unknown names are ignored.
    static unsigned GetMask(std::initializer_list<const char*> names);
};

}  // namespace rt
