// The eight slides of UI elements and the tween settings of the start-up.
#include "app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "ui/Loading.h"

namespace rt {
namespace {

constexpr float kVertical = 300;
constexpr float kHorizontal = 350;

// Drawn anew for each slide, so elements started together do not arrive together.
float SlideDuration() { return Random::Range(0.35f, 0.7f); }

// The element must stand at its resting place when this is called, because the end of the slide is
// read from it here. Resting at y 100 and coming from the top, it starts at 400 and returns to
// 100.
void SlideIn(GameObject& element, Vector3 offset, bool withDelay) {
    Transform& t = element.GetTransform();
    const Vector3 position = t.Position();
    element.SetActive(false);
    // The callback can run after the element is gone, so it holds a Ref and tests it first.
    Ref<GameObject> ref(&element);
    // The end position is given first and From supplies the start. With a delay, the slide waits
    // as long as the loading fade takes.
    Tweens::Move(t, position, SlideDuration())
        .From(position + offset)
        .SetEase(Ease::OutBack)
        .SetUpdate(TweenUpdate::Unscaled)
        .SetDelay(withDelay ? Loading::FadeTime() : 0.0f)
        .OnStart([ref] {
            if (ref) ref->SetActive(true);
        });
}

// The position is saved before the tween moves the element: from x 50 it slides right to 400, is
// switched off, and is put back at 50.
void SlideOut(GameObject& element, Vector3 offset) {
    Transform& t = element.GetTransform();
    const Vector3 position = t.Position();
    Ref<GameObject> ref(&element);
    Tweens::Move(t, position + offset, SlideDuration())
        .SetEase(Ease::OutBack)
        .SetUpdate(TweenUpdate::Unscaled)
        .OnComplete([ref, position] {
            if (!ref) return;
            // Back where it started, so the next slide-in ends in the same place.
            ref->SetActive(false);
            ref->GetTransform().SetPosition(position);
        });
}

}  // namespace

void ConfigureTweens() {
    TweenSettings& s = Tweens::Settings();
    s.ReplaceSameProperty = true;
    s.MinLogLevel = LogLevel::Info;
}

// Offsets point to the side the element comes from or leaves to, with +y up and +x right.
void App::TweenFromTop(GameObject& e, bool withDelay) { SlideIn(e, {0, kVertical, 0}, withDelay); }
void App::TweenFromBottom(GameObject& e, bool withDelay) { SlideIn(e, {0, -kVertical, 0}, withDelay); }
void App::TweenFromRight(GameObject& e, bool withDelay) { SlideIn(e, {kHorizontal, 0, 0}, withDelay); }
void App::TweenFromLeft(GameObject& e, bool withDelay) { SlideIn(e, {-kHorizontal, 0, 0}, withDelay); }
void App::TweenToTop(GameObject& e) { SlideOut(e, {0, kVertical, 0}); }
void App::TweenToBottom(GameObject& e) { SlideOut(e, {0, -kVertical, 0}); }
void App::TweenToRight(GameObject& e) { SlideOut(e, {kHorizontal, 0, 0}); }
void App::TweenToLeft(GameObject& e) { SlideOut(e, {-kHorizontal, 0, 0}); }

}  // namespace rt
