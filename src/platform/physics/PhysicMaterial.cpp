/*
 * Defines the reflected fields of a surface material and loads shared ones from JSON. The loader
 * is registered during static initialization and returns null, after logging, when the file is
 * absent or not an object.
 */
#include "platform/physics/PhysicMaterial.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace rt {

void PhysicMaterial::Fields(FieldVisitor& v) {
    v("dynamicFriction", dynamicFriction);
    v("staticFriction", staticFriction);
    v("bounciness", bounciness);
}

namespace {

std::shared_ptr<void> LoadMaterial(const std::string& path) {
    std::string text;
    const std::string file = path + ".json";
    if (!ReadAssetText(file, text)) {
        Log::Error("Physic material '" + path + "' not found");
        return nullptr;
    }
    // Parses without exceptions and allows comments in the file; bad JSON gives a discarded value,
    // which the object test rejects.
    const auto j = nlohmann::json::parse(text, nullptr, false, true);
    if (!j.is_object()) {
        Log::Error(file + ": a physic material is a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<PhysicMaterial>();
    auto read = [&](const char* key, float& out) {
        // A missing key keeps the struct's default, as does a value of the wrong type, which also
        // warns.
        if (!j.contains(key)) return;
        if (j[key].is_number()) out = j[key].get<float>();
        else Log::Warning(file + ": '" + key + "' must be a number");
    };
    read("dynamicFriction", m->dynamicFriction);
    read("staticFriction", m->staticFriction);
    read("bounciness", m->bounciness);
    return m;
}

[[maybe_unused]] const bool kLoaderRegistered = [] {
    AssetLoaders::Register(typeid(PhysicMaterial), LoadMaterial);
    return true;
}();

}  // namespace
}  // namespace rt
