#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include "platform/core/AssetRoot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rt {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : _roots)
        if (r->Name() == name && !r->IsDestroyPending()) return r.get();
    return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->_parent = nullptr;
    raw->SetSceneRecursive(this);
    raw->SetActiveFlags(true);
    _roots.push_back(std::move(root));
    if (Engine::Exists()) Engine::Current().Wake(*raw);
    return raw;
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneSwitch(name); }

void SceneManager::LoadScene(int buildIndex) {
    const auto& names = SceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(names[buildIndex]);
}

const std::string& SceneManager::ActiveSceneName() { return Engine::Current().ActiveScene().Name(); }
Scene& SceneManager::ActiveScene() { return Engine::Current().ActiveScene(); }

const std::vector<std::string>& SceneManager::SceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::string text;
        if (!ReadAssetText("Scenes/index.json", text)) return out;
        const auto j = nlohmann::json::parse(text, nullptr, false, true);
        if (!j.is_array()) {
            Log::Error("Scenes/index.json: expected an array of scene names");
            return out;
        }
        for (const auto& n : j)
            if (n.is_string()) out.push_back(n.get<std::string>());
        return out;
    }();
    return names;
}

bool SceneManager::Exists(const std::string& name) {
    std::string text;
    return ReadAssetText("Scenes/" + name + ".json", text);
}

}  // namespace rt
