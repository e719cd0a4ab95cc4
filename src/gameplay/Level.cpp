#include "gameplay/Level.h"

#include "hazards/PropPlaceholder.h"
#include "hazards/Spawner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rt {

RT_REGISTER_COMPONENT(Level)

std::vector<std::vector<int>> Level::_spawnIds;

namespace {

std::string WithoutClone(std::string name) {
    static const std::string kClone = "(Clone)";
    for (size_t at; (at = name.find(kClone)) != std::string::npos;) name.erase(at, kClone.size());
    return name;
}

}  // namespace

void Level::Fields(FieldVisitor& v) {
    BaseShopElement::Fields(v);
    v("_cameraPropsPosition", _cameraPropsPosition);
    v("_cameraPropsOrtho", _cameraPropsOrtho);
}

void Level::Awake() {
    _name = WithoutClone(GetGameObject().Name());
    _propPlaceholders = GetGameObject().GetComponentsInChildren<PropPlaceholder>();
    for (size_t i = 0; i < _propPlaceholders.size(); ++i) _propPlaceholders[i]->Init(this, static_cast<int>(i));
    _spawners = GetGameObject().GetComponentsInChildren<Spawner>();
}

void Level::Spawn() {
    _spawnIds.clear();
    for (Spawner* spawner : _spawners) _spawnIds.push_back(spawner->Spawn());
}

void Level::SpawnForReplay(const std::vector<std::vector<int>>* spawnIds) {
    if (!spawnIds) return;
    _spawnIds = *spawnIds;
    for (size_t i = 0; i < _spawners.size() && i < _spawnIds.size(); ++i) _spawners[i]->SpawnForReplay(_spawnIds[i]);
}

void Level::SetPropPlaceholdersVisibility(bool isVisible) {
    for (PropPlaceholder* p : _propPlaceholders) {
        if (isVisible) p->Show();
        else p->Hide();
    }
}

void Level::PerformPropPlaceholderClick(PropPlaceholder& propPlaceholder) { PropPlaceholderClick.Invoke(propPlaceholder); }

}  // namespace rt
