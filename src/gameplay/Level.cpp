/*
 * Collects the level's prop spots and spawners on waking, then passes visibility changes, clicks
 * and spawning on to them. The spawn record is static, so it outlives the level object and can be
 * read or replayed later.
 */
#include "gameplay/Level.h"

#include "hazards/PropPlaceholder.h"
#include "hazards/Spawner.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rt {

RT_REGISTER_COMPONENT(Level)

namespace {

std::string WithoutClone(std::string name) {
    static const std::string kClone = "(Clone)";
    // Removes every occurrence, so a copy of a copy, "X(Clone)(Clone)", becomes "X".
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
    _spawners = GetGameObject().GetComponentsInChildren<Spawner>();
    // Each spot learns its place in the list as its index.
    for (size_t i = 0; i < _propPlaceholders.size(); ++i) _propPlaceholders[i]->Init(this, static_cast<int>(i));
}

void Level::SetPropPlaceholdersVisibility(bool isVisible) {
    for (PropPlaceholder* p : _propPlaceholders) {
        if (isVisible) p->Show();
        else p->Hide();
    }
}

std::vector<std::vector<int>>& Level::SpawnIds() {
    static std::vector<std::vector<int>> ids;
    return ids;
}

void Level::Spawn() {
    SpawnIds().clear();
    for (Spawner* s : _spawners) SpawnIds().push_back(s->Spawn());
}

void Level::SpawnForReplay(const std::vector<std::vector<int>>* spawnIds) {
    if (!spawnIds) return;
    SpawnIds() = *spawnIds;
    // Records match spawners by position. The shorter list decides: two records for three spawners
    // leave the third idle.
    for (size_t i = 0; i < _spawners.size() && i < spawnIds->size(); ++i) _spawners[i]->SpawnForReplay((*spawnIds)[i]);
}

void Level::PerformPropPlaceholderClick(PropPlaceholder& propPlaceholder) { PropPlaceholderClick.Invoke(propPlaceholder); }

}  // namespace rt
