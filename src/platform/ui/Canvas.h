#pragma once
// The root of a UI tree drawn over the screen. Its RectTransform is driven: it covers the screen,
// in canvas units of screen pixels divided by the scale factor (from a CanvasScaler on the same
// object, else 1). World units under a canvas are screen pixels (origin bottom-left, y up), so
// game code may mix screen points and UI world positions. Canvases draw and take pointers in
// ascending sorting order (equal orders: the one enabled later on top). A canvas below another
// canvas is an ordinary part of its parent's tree.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rt {

class RectTransform;

class Canvas final : public Component {
    RT_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay = 0 };

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    RenderMode Mode() const { return _renderMode; }
    // Screen pixels per canvas unit, as last fitted to the screen.
    float ScaleFactor() const { return _scaleFactor; }
    bool IsRootCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* RootCanvas();
    RectTransform& Rect();

    // Covers a screen of that size (the layout pass calls it every frame).
    void FitToScreen(Vector2 screenSize);
    // Lays out every canvas now (game code that reads positions right after a change).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

    // Enable order among canvases of equal sorting order (internal, set by the UI system).
    uint64_t EnableSerial() const { return _enableSerial; }
    void SetEnableSerial(uint64_t s) { _enableSerial = s; }

private:
    int _sortingOrder = 0;
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    float _scaleFactor = 1;
    uint64_t _enableSerial = 0;
};

}  // namespace rt
