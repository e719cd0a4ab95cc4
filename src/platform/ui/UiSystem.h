#pragma once
// The UI's place in the frame. At input time it lays out every canvas, then routes the frame's
// pointers (mouse and touches from the input module): to the topmost UI element under a pointer,
// else to the nearest world collider under it through the main camera (prop spots, editor
// items), and feeds typed text to the focused input field. After the late hooks it lays out
// again, and it draws the canvases as the renderer's screen overlay, after the world cameras.
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerRouter.h"

namespace rt {

class Canvas;
class DrawList;
class GameObject;
class RectTransform;
struct RenderStats;

class UiSystem final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Ui; }
    UiSystem();
    ~UiSystem() override;
    // The current engine's (made on first use).
    static UiSystem& Get();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled root canvases of active objects, bottom first.
    std::vector<Canvas*> RootCanvases() const;

    // Screen pixels the canvases cover.
    Vector2 ScreenSize() const;
    void UpdateLayout();

    // The UI element (or, failing that, the world collider's object) under a screen point.
    PointerHit HitTest(Vector2 screen) const;
    // Only the UI: the topmost raycast target, or null.
    GameObject* RaycastUi(Vector2 screen) const;

    PointerRouter& Pointers() { return _router; }
    // Whether a pointer is over a UI element (the mouse is kMousePointerId).
    bool IsPointerOverUi(int pointerId = kMousePointerId) const { return _router.IsOverUi(pointerId); }
    // Where pointer samples come from: the input module unless replaced (tests, replays of input).
    using PointerSource = std::function<std::vector<PointerSample>()>;
    void SetPointerSource(PointerSource source) { _pointerSource = std::move(source); }

    // The selected control (the one an input field's typing goes to).
    GameObject* Selected() const { return _selected.Get(); }
    void SetSelected(GameObject* go);
    // Turns the platform's text input (and IME) on while an input field is focused; the
    // rectangle places the IME's candidate window.
    void SetTextInputActive(bool on, const RectTransform* where);
    bool TextInputActive() const { return _textInput; }

    // Draws every canvas into the list (the renderer's overlay painter calls it).
    void Paint(DrawList& list, RenderStats& stats);

    void OnInput() override;
    void OnLateUpdate() override;
    void OnSceneUnloading(Scene&) override;

private:
    void FeedKeyboard();

    std::vector<Canvas*> _canvases;
    uint64_t _canvasSerial = 0;
    PointerRouter _router;
    PointerSource _pointerSource;
    Ref<GameObject> _selected;
    bool _textInput = false;
    int _painter = 0;
};

}  // namespace rt
