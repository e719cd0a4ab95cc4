/*
 * Covers a scene change with one overlay kept in _instance. Load ignores requests while the
 * overlay is active, creates it when needed and passes on to Begin, which fades in, loads the
 * scene, runs the action and calls Hide for the fade-out. Between uses the overlay is inactive,
 * not destroyed. The music volume dips and recovers along with the fades.
 */
#include "ui/Loading.h"

#include "audio/MusicManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace rt {

RT_REGISTER_COMPONENT(Loading)

Loading* Loading::_instance = nullptr;

bool Loading::IsVisible() { return _instance && _instance->GetGameObject().ActiveInHierarchy(); }

void Loading::Fields(FieldVisitor& v) {
    v("_fadeTime", _fadeTime);
    v("_hideDelayTime", _hideDelayTime);
}

void Loading::Awake() { _group = GetComponent<CanvasGroup>(); }

void Loading::OnDestroy() {
    // Destroying some other copy must not unregister the current overlay.
    if (_instance == this) _instance = nullptr;
}

Loading* Loading::Create() {
    GameObject* prefab = Resources::Load("Loading");
    if (!prefab) return nullptr;
    GameObject* copy = Instantiate(*prefab);
    if (!copy) return nullptr;
    // The overlay has to survive the very scene load it covers.
    DontDestroyOnLoad(*copy);
    _instance = copy->GetComponent<Loading>();
    // _instance is null here, so Load falls back to changing the scene uncovered.
    if (!_instance) Log::Error("The \"Loading\" template has no Loading component");
    return _instance;
}

void Loading::Load(int buildIndex, Action action) {
    const auto& names = SceneManager::SceneNames();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    Load(names[buildIndex], std::move(action));
}

void Loading::Load(const std::string& sceneName, Action action) {
    if (IsVisible()) return;
    Loading* overlay = _instance ? _instance : Create();
    if (!overlay) {
        // Without the overlay the change still happens, just uncovered.
        SceneManager::LoadScene(sceneName);
        if (action) action();
        return;
    }
    overlay->Begin(sceneName, std::move(action));
}

void Loading::Begin(const std::string& sceneName, Action action) {
    Tweens::KillOn(GetGameObject());
    GetGameObject().SetActive(true);
    // Runs after Begin has returned when there is a fade, so it owns its copy of the name and the
    // action. Hide comes last, so the fade-out uncovers the new scene.
    auto switchScene = [this, sceneName, action = std::move(action)] {
        SceneManager::LoadScene(sceneName);
        if (action) action();
        Hide();
    };
    // Without a CanvasGroup there is nothing to fade, so the switch happens at once.
    if (!_group) {
        switchScene();
        return;
    }
    _group->SetAlpha(0);
    if (MusicManager::IsInited()) MusicManager::SetMusicVolume(0.2f, _fadeTime);
    // Unscaled time keeps the fade at its set length even when the menu has slowed the clock to
    // 0.01.
    UiTweens::Fade(*_group, 1, _fadeTime).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Unscaled).OnComplete(switchScene);
}

void Loading::Hide() {
    if (!IsVisible()) return;
    Tweens::KillOn(GetGameObject());
    if (!_group) {
        GetGameObject().SetActive(false);
        return;
    }
    Ref<GameObject> self(&GetGameObject());
    const float fade = _fadeTime;
    // With the default times the overlay stays opaque for 0.5 s and fades for 0.25 s, so new Load
    // calls are dropped for about 0.75 s after the switch.
    UiTweens::Fade(*_group, 0, _fadeTime)
        .SetDelay(_hideDelayTime)
        .OnStart([fade] {
            if (MusicManager::IsInited()) MusicManager::SetMusicVolume(1, fade);
        })
        .SetEase(Ease::Linear)
        .SetUpdate(TweenUpdate::Unscaled)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}

}  // namespace rt
