/*
 * Translates between layer names and numbers through one table, built on first use and unchanged
 * afterwards. Built-in names come first, and the project file overrides them slot by slot.
 */
#include "platform/core/Layers.h"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"

namespace rt {
namespace {
const std::array<std::string, Layers::kCount>& Names() {
    static const std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        std::string text;
        if (!ReadAssetText("ProjectSettings/Layers.json", text)) return n;
        // Comments are accepted, and bad JSON gives a discarded value instead of an exception,
        // which the array check then reports.
        const auto j = nlohmann::json::parse(text, nullptr, false, true);
        if (!j.is_array()) {
            Log::Error("ProjectSettings/Layers.json: expected an array of 32 layer names");
            return n;
        }
        // A short array or a non-string entry leaves a slot's earlier name in place.
        for (size_t i = 0; i < j.size() && i < n.size(); ++i)
            if (j[i].is_string()) n[i] = j[i].get<std::string>();
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    const auto& n = Names();
    // Unused slots hold empty names, so an empty name must not match. Of duplicates, the lowest
    // number wins.
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && n[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

unsigned Layers::GetMask(std::initializer_list<const char*> names) {
    unsigned mask = 0;
    for (const char* n : names) {
        // With the built-in names, Water and UI give 1<<4 | 1<<5 = 48.
        const int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace rt
