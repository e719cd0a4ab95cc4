#pragma once
// A sound effect whose pitch follows the game's time scale, so slow motion sounds slowed down.
// Switched off for good when it is created while the player's sound setting is off.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class AudioSource;

class TimeScaleDependedAudio : public Component {
    RT_COMPONENT(TimeScaleDependedAudio)
public:
    void Fields(FieldVisitor& v) override { v("Pitch", Pitch); }
    void Awake() override;
    void Update() override;

    AudioSource* Audio();
    // The pitch at time scale 1.
    float Pitch = 1;

private:
    AudioSource* _audio = nullptr;
};

}  // namespace rt
