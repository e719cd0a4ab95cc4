#include "ui/FirstScene.h"

#include "app/App.h"
#include "audio/MusicManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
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

void FirstScene::ReadStoredLists() {}

Routine FirstScene::Run() {
    // The logo's sprites (it may be a group of them) share one fade.
    std::vector<SpriteRenderer*> sprites;
    if (_logo) sprites = _logo->GetGameObject().GetComponentsInChildren<SpriteRenderer>(true);
    std::vector<Color> colors;
    for (SpriteRenderer* s : sprites) {
        colors.push_back(s->GetColor());
        s->SetColor({1, 1, 1, 0});
    }
    co_await Wait(_logoShowDelay);
    for (size_t i = 0; i < sprites.size(); ++i) {
        SpriteRenderer* s = sprites[i];
        const Color end{colors[i].r, colors[i].g, colors[i].b, 1};
        Tween::To(s, "color", [s] { return s->GetColor(); }, [s](Color c) { s->SetColor(c); }, end, _logoShowTime)
            .SetEase(Ease::Linear);
    }
    co_await Wait(_logoShowTime + _logoStandTime);
    App::Init();
    ReadStoredLists();
    Loading::Load("Menu");
}

}  // namespace rt
