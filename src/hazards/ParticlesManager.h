#pragma once
// The registry of named particle effects ("Blood", "Dust", "WheelDust", "Crash", "FireWorks") of the
// scene: every ParticleElement on the registry's object and below, by lower-case object name.
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"

namespace rt {

class ParticleElement;

class ParticlesManager : public Component {
    RT_COMPONENT(ParticlesManager)
public:
    void Awake() override;
    void OnDestroy() override;

    // The effect of that name, letter case ignored; null when absent or there is no registry.
    static ParticleElement* Get(const std::string& particleName);
    static ParticlesManager* Instance() { return _instance; }

private:
    static ParticlesManager* _instance;
    static std::unordered_map<std::string, ParticleElement*> _elements;
};

}  // namespace rt
