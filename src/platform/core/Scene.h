#pragma once
// Scenes: named trees of objects loaded from assets/Scenes/<Name>.json.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace rt {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    GameObject* FindRoot(const std::string& name) const;
    // Takes a detached tree as a new root; its components wake up.
    GameObject* AddRoot(std::unique_ptr<GameObject> root);

private:
    friend class GameObject;
    friend class Engine;
    friend struct TreeBuilder;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

class SceneManager {
public:
    // The switch happens at the end of the frame; a request while one is pending replaces it.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static const std::string& ActiveSceneName();
    static Scene& ActiveScene();
    // Scene names in build order, from assets/Scenes/index.json.
    static const std::vector<std::string>& SceneNames();
    static bool Exists(const std::string& name);
};

}  // namespace rt
