#pragma once
// The scene-change overlay: fades in, switches the scene behind it, fades out. One for the whole
// process, copied on first use from the "Loading" template.
#include "platform/core/Component.h"

namespace rt {

class Loading : public Component {
    RT_COMPONENT(Loading)
public:
    // Fade-in and fade-out time in seconds; 0 while there is no overlay.
    static float FadeTime() { return _instance ? _instance->_fadeTime : 0.0f; }
    // The overlay exists and is active: from the start of a load to the end of its fade-out.
    static bool IsVisible();

    void Fields(FieldVisitor& v) override;
    void OnDestroy() override;

private:
    static Loading* _instance;
    float _fadeTime = 0.25f;
    float _hideDelayTime = 0.5f;
};

}  // namespace rt
