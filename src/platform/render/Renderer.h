#pragma once
// The drawing system: each frame draws every camera in depth order into its target (the screen
// or a texture), then the overlay painters (screen-space UI), then shows the frame.
// Headless it draws into an off-screen target of the chosen size, only when asked
// (Screenshot, CaptureCamera) unless SetDrawEveryFrame(true).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace rt {

class Camera;
class Renderable;

// Painter of the screen overlay: adds triangles in screen pixels (y up) to the list; called in
// ascending order after all cameras. The list is flushed after each painter.
using OverlayPainter = std::function<void(DrawList& list, RenderStats& stats)>;

class Renderer final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Renderer; }
    Renderer();
    ~Renderer() override;

    static Renderer& Get();  // the current engine's

    // Draws the whole frame into the screen target now (cameras, then overlays).
    void DrawFrame();
    // Draws the frame and reads it back.
    Image Screenshot();
    // Draws one camera alone into a new width x height image (its own target texture for the
    // call; its other settings kept) and reads the pixels.
    Image CaptureCamera(Camera& camera, int width, int height);
    // Draws one camera into its current target (or the screen) without the overlays.
    void RenderCamera(Camera& camera);

    // Painters of the screen overlay (UI canvases); the handle removes one.
    int AddOverlayPainter(int order, OverlayPainter painter);
    void RemoveOverlayPainter(int handle);

    void SetDrawEveryFrame(bool on) { _drawEveryFrame = on; }
    bool DrawEveryFrame() const { return _drawEveryFrame; }

    // What the last DrawFrame (or capture) did.
    const RenderStats& LastStats() const { return _lastStats; }

    // Renderables and cameras register while enabled (called by their OnEnable/OnDisable).
    void Register(Renderable& r);
    void Unregister(Renderable& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    const std::vector<Camera*>& Cameras() const { return _cameras; }

    void OnUpdate() override;
    void OnRender() override;

private:
    void DrawCameraInto(Camera& camera, int targetHeight, RenderStats& stats);
    Image ReadTarget(int width, int height);
    std::shared_ptr<Texture> _captureTarget;  // reused by CaptureCamera while the size stays

    struct Painter {
        int handle;
        int order;
        OverlayPainter paint;
    };
    std::vector<Renderable*> _renderables;
    std::vector<Camera*> _cameras;
    std::vector<Painter> _painters;
    int _nextPainter = 1;
    bool _drawEveryFrame = false;
    RenderStats _lastStats;
    DrawList _list;
};

}  // namespace rt
