#pragma once
// Walkable ground: bodies that touch it count as grounded and throw dust when they land hard.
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
    void Handlers(HandlerList& h) override { h.Add("ShowDust", this, &Ground::ShowDust); }
    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Replay: strength, then "_x;y;z" per emission.
    void ShowDust(const std::string& parameters);

protected:
    std::string _path;
    std::string _particleName = "dust";
    float _minForceToParticle = 26;
};

}  // namespace rt
