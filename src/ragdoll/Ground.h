#pragma once
// Walkable ground: bodies that touch it count as grounded and throw dust.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class Ground : public Component {
    RT_COMPONENT(Ground)
public:
    void Fields(FieldVisitor& v) override {
        v("_path", _path);
        v("_particleName", _particleName);
        v("_minForceToParticle", _minForceToParticle);
    }

protected:
    std::string _path;
    std::string _particleName = "dust";
    float _minForceToParticle = 26;
};

}  // namespace rt
