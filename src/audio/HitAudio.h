#pragma once
// An impact sound on a prop or level piece, louder the harder it is hit. Body parts make their own.
#include "audio/RandomAudio.h"

namespace rt {

class HitAudio : public RandomAudio {
    RT_COMPONENT(HitAudio)
public:
    void Fields(FieldVisitor& v) override {
        RandomAudio::Fields(v);
        v("_minForceToSound", _minForceToSound);
        v("_maxForceToSound", _maxForceToSound);
    }
    void OnCollisionEnter(const Collision& collision) override;

private:
    float _minForceToSound = 10;
    float _maxForceToSound = 30;
};

}  // namespace rt
