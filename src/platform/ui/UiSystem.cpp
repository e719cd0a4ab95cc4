/*
 * Holds the registered canvases and runs layout, hit testing and painting over them. RootCanvases
 * sets the order, bottom first: painting follows it and hit testing goes backwards, so a pointer
 * meets first what is drawn on top. Both walk a canvas with a visitor, HitVisitor or
 * PaintRecorder. Layout is refreshed before either use, so hits and drawing work on current
 * rectangles.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputBridge.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiLayout.h"

namespace rt {
namespace {

// Calls f(graphic) for each graphic of go that the canvas draws in this state.
template <class F>
bool ForEachDrawn(GameObject& go, const CanvasWalkState& state, F&& f) {
    // False also leaves out the children: nothing under a fully transparent group or an empty clip
    // can show.
    if (state.group.alpha <= 0) return false;
    if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return false;
    const Mask* mask = go.GetComponent<Mask>();
    // The mask's own graphics are skipped, but true lets the walk go on to the children it clips.
    if (mask && mask->Enabled() && !mask->ShowMaskGraphic()) return true;
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        // Skips only this graphic; a child may reach into the clip even when its parent lies
        // outside.
        if (state.clipped && !RectsOverlap(state.clip, g->Rect().ScreenRect())) continue;
        f(*g);
    }
    return true;
}

// One walk records what the canvas draws, in order, with the clips around it. Each graphic then
// gets its batching level: one above every earlier graphic it overlaps that draws from another
// texture (the same level when the texture is the same). Sorting by level keeps every overlap in
// painting order, while graphics that do not overlap share a level and batch by texture.
struct PaintRecorder {
    struct Step {
        Graphic* graphic;  // null: a clip change
        float alpha;
        bool push;
        Rect rect;  // the graphic's bounds, or the clip pushed
        const void* texture;
        int depth;
    };
    std::vector<Step> steps;
    // Indices, because pointers into steps would dangle when the vector grows; they also pass over
    // the clip steps.
    std::vector<size_t> drawn;  // indices of graphic steps

    bool Visit(GameObject& go, const CanvasWalkState& state) {
        return ForEachDrawn(go, state, [&](Graphic& g) {
            Step step{&g, state.group.alpha, false, g.Rect().ScreenRect(), g.BatchKey(), 0};
            // Two separate buttons, each an image with a text on top, show the effect: both images
            // get depth 0 and both texts, overlapping an image of another texture, get depth 1.
            // Each pair then shares a level.
            for (size_t i : drawn) {
                const Step& other = steps[i];
                if (RectsOverlap(other.rect, step.rect))
                    step.depth = std::max(step.depth, other.depth + (other.texture == step.texture ? 0 : 1));
            }
            drawn.push_back(steps.size());
            steps.push_back(step);
        });
    }
    void PushClip(const Rect& r) { steps.push_back({nullptr, 0, true, r, nullptr, 0}); }
    void PopClip() { steps.push_back({nullptr, 0, false, {}, nullptr, 0}); }

    // Repeats the steps in recorded order, so each graphic is drawn between the same clip pushes
    // and pops it was visited in.
    void Replay(DrawList& list, RenderStats& stats, float scale, int layer) const {
        for (const Step& s : steps) {
            if (!s.graphic) {
                if (s.push) list.PushClip(s.rect);
                else list.PopClip();
                continue;
            }
            UiDrawContext context{list, stats, s.alpha, scale, SortKey{layer, s.depth, 0}};
            s.graphic->Draw(context);
        }
    }
};

// Finds the last raycast target under the point in walk order. Later hits overwrite earlier ones,
// which makes the graphic painted later win; a fresh visitor is needed for each canvas.
struct HitVisitor {
    Vector2 point;
    GameObject* hit = nullptr;

    bool Visit(GameObject& go, const CanvasWalkState& state) {
        // Nothing below a mask that the point misses can be hit.
        if (state.clipped && !state.clip.Contains(point)) return false;
        // Still true, so that a child whose own group state does block raycasts can be hit.
        if (!state.group.blocksRaycasts) return true;
        for (const Graphic* g : go.GetComponents<Graphic>())
            if (g->Enabled() && g->RaycastTarget() && g->Raycast(point)) hit = &go;
        return true;
    }
    void PushClip(const Rect&) {}
    void PopClip() {}
};

}  // namespace

UiSystem::UiSystem() {
    // Made first so that their frame work (the input's events) comes before the UI's.
    InputBridge::Touch();
    _painter = Engine::Current().System<Renderer>().AddOverlayPainter(
        0, [this](DrawList& list, RenderStats& stats) { Paint(list, stats); });
    _router.SetPressObserver([this](GameObject* hit, PointerEventData&) {
        // A press anywhere but on the selected control takes the selection away from it.
        GameObject* selectable = nullptr;
        // Climbs to the nearest object with an active Selectable, so a press on a label inside a
        // button counts as the button. A press on nothing leaves null and clears the selection.
        for (GameObject* o = hit; o && !selectable; o = o->Parent())
            for (const Selectable* s : o->GetComponents<Selectable>())
                if (s->IsActiveAndEnabled()) selectable = o;
        if (selectable != _selected.Get()) SetSelected(nullptr);
    });
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() { return Engine::Current().System<UiSystem>(); }

void UiSystem::AddCanvas(Canvas& canvas) {
    // Adding a canvas twice keeps one entry but renews its serial, which lifts it above others of
    // equal sorting order.
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
    canvas.SetEnableSerial(++_canvasSerial);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : _canvases)
        if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
        return a->EnableSerial() < b->EnableSerial();
    });
    return out;
}

Vector2 UiSystem::ScreenSize() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void UiSystem::UpdateLayout() {
    const Vector2 screen = ScreenSize();
    for (Canvas* c : RootCanvases()) UiLayout::LayoutCanvas(*c, screen);
}

GameObject* UiSystem::RaycastUi(Vector2 screen) const {
    const std::vector<Canvas*> canvases = RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        HitVisitor v{screen};
        WalkCanvas((*it)->GetGameObject(), {}, v);
        if (v.hit) return v.hit;
    }
    return nullptr;
}

PointerHit UiSystem::HitTest(Vector2 screen) const {
    // The UI takes precedence over the world; the flag in the result is true only for a world
    // collider.
    if (GameObject* ui = RaycastUi(screen)) return {ui, false, {}};
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    RaycastHit hit;
    // Only layers that the camera renders and that default raycasts accept, and no farther than
    // the far clip plane.
    const unsigned mask = camera->CullingMask() & Physics::kDefaultRaycastLayers;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, camera->FarClipPlane(), mask) || !hit.collider) return {};
    return {&hit.collider->GetGameObject(), true, hit.point};
}

void UiSystem::SetSelected(GameObject* go) {
    GameObject* old = _selected.Get();
    if (go == old) return;
    // Set before the callbacks, so they already see the new selection. If OnDeselect selects
    // something else, the check below drops the outdated OnSelect.
    _selected = go;
    if (old)
        for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
    if (go && _selected.Get() == go)
        for (Selectable* s : go->GetComponents<Selectable>()) s->OnSelect();
}

void UiSystem::SetTextInputActive(bool on, const RectTransform* where) {
    _textInput = on;
    InputBridge::SetTextInput(on, where);
}

void UiSystem::Paint(DrawList& list, RenderStats& stats) {
    UpdateLayout();
    // Each canvas gets its own layer, counting up from the bottom one, because depths start again
    // at 0 in every recorder.
    int layer = 0;
    for (Canvas* c : RootCanvases()) {
        PaintRecorder recorder;
        WalkCanvas(c->GetGameObject(), {}, recorder);
        recorder.Replay(list, stats, c->ScaleFactor(), layer++);
    }
}

void UiSystem::OnInput() {
    // Must come before the router runs, as its hit tests read the rectangles.
    UpdateLayout();
    const std::vector<PointerSample> samples = _pointerSource ? _pointerSource() : InputBridge::ReadPointers();
    _router.Process(samples, [this](Vector2 p) { return HitTest(p); }, Time::UnscaledTime());
    // After the pointers, so a press that moves the selection this frame decides where the typed
    // text goes.
    FeedKeyboard();
}

void UiSystem::FeedKeyboard() {
    GameObject* selected = _selected.Get();
    // Typing needs both a live selected object and text input switched on.
    if (!selected || !_textInput) return;
    InputBridge::FeedSelected(*selected);
}

void UiSystem::OnLateUpdate() { UpdateLayout(); }

void UiSystem::OnSceneUnloading(Scene&) { _router.Forget(); }

}  // namespace rt
