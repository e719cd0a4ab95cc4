#include "platform/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateLoader.h"

namespace rt {
namespace fs = std::filesystem;
namespace {
std::map<std::string, std::unique_ptr<GameObject>>& Cache() {
    static std::map<std::string, std::unique_ptr<GameObject>> cache;
    return cache;
}
std::set<std::string>& Loading() {
    static std::set<std::string> loading;
    return loading;
}
bool SafePath(const std::string& path) {
    return !path.empty() && path.find("..") == std::string::npos && path[0] != '/';
}
}  // namespace

GameObject* Resources::Load(const std::string& path) {
    auto& cache = Cache();
    if (const auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (!SafePath(path)) {
        Log::Error("Resource path '" + path + "' is not inside the assets folder");
        return nullptr;
    }
    if (Loading().count(path)) {
        Log::Error(path + ".json: the template includes itself");
        return nullptr;
    }
    Loading().insert(path);
    TemplateResult r = TemplateLoader::LoadFile(path + ".json");
    Loading().erase(path);
    if (!r.root) Log::Error("Template " + r.error);
    // Failures are kept too, so a broken file is reported once.
    auto& slot = cache[path];
    slot = std::move(r.root);
    return slot.get();
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    if (!SafePath(folder)) return names;
    std::error_code ec;
    const fs::path dir = fs::path(AssetRoot()) / folder;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (e.is_regular_file(ec) && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<GameObject*> Resources::LoadAll(const std::string& folder) {
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<GameObject*> out;
    for (const auto& name : List(folder))
        if (GameObject* go = Load(prefix + name)) out.push_back(go);
    return out;
}

bool Resources::Exists(const std::string& path) {
    std::error_code ec;
    return SafePath(path) && fs::is_regular_file(fs::path(AssetRoot()) / (path + ".json"), ec);
}

void Resources::UnloadAll() { Cache().clear(); }

}  // namespace rt
