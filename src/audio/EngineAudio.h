#pragma once
// The looping engine (or body-motion) sound of a vehicle: its pitch rises with the throttle and,
// like every effect, follows the game's time scale.
#include "audio/TimeScaleDependedAudio.h"

namespace rt {

class EngineAudio : public TimeScaleDependedAudio {
    RT_COMPONENT(EngineAudio)
public:
    void Fields(FieldVisitor& v) override {
        TimeScaleDependedAudio::Fields(v);
        v("MaxPitch", MaxPitch);
        v("_pitch", _pitch);
        v("_mute", _mute);
    }

    void Awake() override;
    void Update() override;

    // Throttle in [0, 1]: the pitch runs from Pitch at idle to MaxPitch at full throttle.
    float Value() const { return _pitch; }
    void SetValue(float value);
    bool IsMuted() const { return _mute; }
    void SetIsMuted(bool mute);

    float MaxPitch = 5;

private:
    float _pitch = 1;
    float _volume = 1;
    bool _mute = false;
};

}  // namespace rt
