#pragma once
// Resource folders under assets/: templates by path ("Dolls/Simple" -> assets/Dolls/Simple.json),
// loaded once and kept outside every scene, copied with Instantiate.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace rt {

class Resources {
public:
    // The template root, or null (logged with the file and the fault) when missing or malformed.
    static GameObject* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        GameObject* go = Load(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Every template in a folder ("Poses/NoVehicle/"), in file name order; bad files are skipped.
    static std::vector<GameObject*> LoadAll(const std::string& folder);
    // File names (without extension) of the templates in a folder, in name order.
    static std::vector<std::string> List(const std::string& folder);
    static bool Exists(const std::string& path);
    // Forget loaded templates (tests, asset reloads).
    static void UnloadAll();
};

}  // namespace rt
