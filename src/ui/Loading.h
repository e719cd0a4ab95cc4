#pragma once
// The scene-change overlay: fades in, switches the scene behind it, fades out. One for the whole
// process, copied on first use from the "Loading" template.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace rt {

class CanvasGroup;

class Loading : public Component {
    RT_COMPONENT(Loading)
public:
    using Action = std::function<void()>;

    // Changes to the named scene behind the overlay; the action runs before the new scene's
    // objects start. Dropped while a change is under way.
    static void Load(const std::string& sceneName, Action action = nullptr);
    static void Load(int buildIndex, Action action = nullptr);
    // Fade-in and fade-out time in seconds; 0 while there is no overlay.
    static float FadeTime() { return _instance ? _instance->_fadeTime : 0.0f; }
    // The overlay exists and is active: from the start of a load to the end of its fade-out.
    static bool IsVisible();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    static Loading* Create();
    void Begin(const std::string& sceneName, Action action);
    void Hide();

    static Loading* _instance;
    CanvasGroup* _group = nullptr;
    float _fadeTime = 0.25f;
    float _hideDelayTime = 0.5f;
};

}  // namespace rt
