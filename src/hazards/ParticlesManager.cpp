/*
 * Fills a static table from lower-case object names to particle effects, which Get then searches
 * with its argument lowered the same way. The table is shared by all managers rather than kept per
 * instance, so each Awake empties it and fills it from its own hierarchy.
 */
#include "hazards/ParticlesManager.h"

#include <algorithm>
#include <cctype>

#include "hazards/ParticleElement.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rt {

RT_REGISTER_COMPONENT(ParticlesManager)

ParticlesManager* ParticlesManager::_instance = nullptr;
std::unordered_map<std::string, ParticleElement*> ParticlesManager::_elements;

namespace {
std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a signed
    // char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void ParticlesManager::Awake() {
    if (!_instance) _instance = this;
    _elements.clear();
    for (ParticleElement* e : GetGameObject().GetComponentsInChildren<ParticleElement>(true)) {
        const std::string key = Lower(e->Name());
        // emplace leaves an existing entry alone, so the first effect found keeps the name.
        if (!_elements.emplace(key, e).second) Log::Error("Two particle effects are named '" + key + "'");
    }
}

void ParticlesManager::OnDestroy() {
    // The effects go with their objects; never leave the table pointing at them.
    for (auto it = _elements.begin(); it != _elements.end();) {
        // Removes only this hierarchy's effects, so entries put in by another manager's Awake
        // survive.
        if (it->second->GetGameObject().IsChildOf(GetGameObject())) it = _elements.erase(it);
        else ++it;
    }
    if (_instance == this) _instance = nullptr;
}

ParticleElement* ParticlesManager::Get(const std::string& particleName) {
    const auto it = _elements.find(Lower(particleName));
    return it == _elements.end() ? nullptr : it->second;
}

}  // namespace rt
