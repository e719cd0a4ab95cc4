/*
 * Plays the opening as one coroutine: it hides the logo, waits, fades it in, lets it stand, then
 * initialises App, reads the stored lists and loads the menu. Without a logo the fades are
 * skipped, but the waits and the loading still take place.
 */
#include "ui/FirstScene.h"

#include "app/App.h"
#include "audio/MusicManager.h"
#include "editor/CustomLevelsManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "replay/ReplayManager.h"
#include "ui/Loading.h"

namespace rt {

RT_REGISTER_COMPONENT(FirstScene)

void FirstScene::Fields(FieldVisitor& v) {
    v("_logo", _logo);
    v("_logoShowDelay", _logoShowDelay);
    v("_logoShowTime", _logoShowTime);
    v("_logoStandTime", _logoStandTime);
}

void FirstScene::Awake() {
    Time::SetTimeScale(1);
    MusicManager::Init();
    MusicManager::StopMusic(false);
}

void FirstScene::Start() { StartRoutine(Run()); }

void FirstScene::ReadStoredLists() {
    ReplayManager::LoadReplaysData();
    CustomLevelsManager::ReadIntoApp();
}

namespace {

// The logo's picture and the lettering under it fade in together, each to its own colour.
template <class T>
void FadeIn(const GameObject& logo, float time, bool start) {
    for (T* part : logo.GetComponentsInChildren<T>(true)) {
        Color c = part->GetColor();
        // The start pass clears only the alpha and keeps the colour, so the later pass can read
        // that colour back and raise the alpha to 1.
        if (start) {
            part->SetColor({c.r, c.g, c.b, 0});
            continue;
        }
        c.a = 1;
        Tween::To(part, "color", [part] { return part->GetColor(); }, [part](Color v) { part->SetColor(v); }, c, time)
            .SetEase(Ease::Linear);
    }
}

}  // namespace

Routine FirstScene::Run() {
    GameObject* logo = _logo ? &_logo->GetGameObject() : nullptr;
    if (logo) {
        _logo->SetColor({1, 1, 1, 0});
        FadeIn<TextMesh>(*logo, 0, true);
    }
    co_await Wait(_logoShowDelay);
    if (logo) {
        FadeIn<SpriteRenderer>(*logo, _logoShowTime, false);
        FadeIn<TextMesh>(*logo, _logoShowTime, false);
    }
    // The fades are started but not awaited, so this wait covers them as well as the standing
    // time: 1 + 1 = 2 seconds by default, after a delay of 0.5.
    co_await Wait(_logoShowTime + _logoStandTime);
    App::Init();
    // The lists are read into App, so it has to be initialised first.
    ReadStoredLists();
    Loading::Load("Menu");
}

}  // namespace rt
