/*
 * Builds the physics settings on the first GetSettings call and hands out the same mutable object
 * from then on. Load starts from defaults in which all layers collide, then lays the JSON file
 * over them; a missing file or a bad entry leaves the defaults in place for that part. Changes
 * made through the returned reference last until the program ends and are not written back.
 */
#include "platform/physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/AssetRoot.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"

namespace rt::phys {
namespace {

constexpr const char* kFile = "ProjectSettings/Physics.json";

// "*" stands for every layer.
bool LayerBits(const nlohmann::json& name, unsigned& bits) {
    if (!name.is_string()) return false;
    const std::string n = name.get<std::string>();
    if (n == "*") {
        bits = ~0u;
        return true;
    }
    const int layer = Layers::NameToLayer(n);
    if (layer < 0) return false;
    bits = 1u << layer;
    return true;
}

// Clears both directions, so the table stays symmetric. With a = 1 << 3 and b = 1 << 5, mask 3
// loses bit 5 and mask 5 loses bit 3.
void Ignore(Settings& s, unsigned a, unsigned b) {
    for (int i = 0; i < 32; ++i) {
        if (a & (1u << i)) s.collisionMasks[i] &= ~b;
        if (b & (1u << i)) s.collisionMasks[i] &= ~a;
    }
}

Settings Load() {
    Settings s;
    // The array has no initialiser of its own, so this must come before the early returns.
    for (unsigned& m : s.collisionMasks) m = ~0u;
    std::string text;
    if (!ReadAssetText(kFile, text)) return s;
    // Exceptions are off and comments are allowed; a syntax error yields a discarded value, which
    // the object test below catches.
    const auto j = nlohmann::json::parse(text, nullptr, false, true);
    if (!j.is_object()) {
        Log::Error(std::string(kFile) + ": expected an object");
        return s;
    }
    if (j.contains("gravity")) {
        const auto& g = j["gravity"];
        if (g.is_array() && g.size() == 3 && g[0].is_number() && g[1].is_number() && g[2].is_number())
            s.gravity = {g[0].get<float>(), g[1].get<float>(), g[2].get<float>()};
        else
            Log::Warning(std::string(kFile) + ": \"gravity\" must be [x, y, z]");
    }
    if (j.contains("ignore") && j["ignore"].is_array()) {
        for (const auto& pair : j["ignore"]) {
            unsigned a = 0, b = 0;
            if (!pair.is_array() || pair.size() != 2 || !LayerBits(pair[0], a) || !LayerBits(pair[1], b)) {
                Log::Warning(std::string(kFile) + ": ignored pair " + pair.dump() + " (two layer names or \"*\")");
                continue;
            }
            Ignore(s, a, b);
        }
    }
    return s;
}

}  // namespace

Settings& GetSettings() {
    static Settings settings = Load();
    return settings;
}

}  // namespace rt::phys
