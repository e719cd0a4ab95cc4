/*
 * Keeps the registered renderables, cameras and overlay painters and turns them into a picture
 * once per frame. OnUpdate advances the renderables, then OnRender draws: cameras with a target
 * texture, the screen's cameras, and the overlay painters last. Cameras and painters share one
 * draw list, which is cleared, filled and flushed for each in turn, so its contents never outlive
 * one step. RenderCamera and CaptureCamera run the same camera step outside the frame, and each
 * path leaves its counts in _lastStats.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Device.h"
#include "platform/render/Renderable.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"

namespace rt {
namespace {
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Renderer& Renderer::Get() { return Engine::Current().System<Renderer>(); }

void Renderer::Register(Renderable& r) {
    if (std::find(_renderables.begin(), _renderables.end(), &r) == _renderables.end()) _renderables.push_back(&r);
}

void Renderer::Unregister(Renderable& r) {
    const auto it = std::find(_renderables.begin(), _renderables.end(), &r);
    if (it != _renderables.end()) _renderables.erase(it);
}

void Renderer::Register(Camera& c) {
    if (std::find(_cameras.begin(), _cameras.end(), &c) == _cameras.end()) _cameras.push_back(&c);
}

void Renderer::Unregister(Camera& c) {
    const auto it = std::find(_cameras.begin(), _cameras.end(), &c);
    if (it != _cameras.end()) _cameras.erase(it);
}

int Renderer::AddOverlayPainter(int order, OverlayPainter painter) {
    const int handle = _nextPainter++;
    _painters.push_back({handle, order, std::move(painter)});
    // Stable, so painters of equal order keep the order they were added in: adding orders 5, 0, 5
    // paints the 0 first, then the two 5s as added.
    std::stable_sort(_painters.begin(), _painters.end(), [](const Painter& a, const Painter& b) { return a.order < b.order; });
    return handle;
}

void Renderer::RemoveOverlayPainter(int handle) {
    std::erase_if(_painters, [handle](const Painter& p) { return p.handle == handle; });
}

void Renderer::OnUpdate() {
    // By index: a particle system's hooks may not add renderables, but stay safe if one does.
    for (size_t i = 0; i < _renderables.size(); ++i) _renderables[i]->AdvanceFrame();
}

void Renderer::OnRender() {
    // Without a visible window a frame is drawn only on request, and never presented.
    if (device::IsOpen() && !device::IsHeadless()) {
        DrawFrame();
        Window::Present();
    } else if (_drawEveryFrame) {
        DrawFrame();
    }
}

void Renderer::DrawCameraInto(Camera& camera, int targetHeight, RenderStats& stats) {
    const Rect pr = camera.PixelRect();
    if (pr.width <= 0 || pr.height <= 0) return;
    if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
        const Color c = camera.BackgroundColor();
        // Clamping keeps each channel within its byte, and the added half rounds to nearest: 0.5
        // gives 128.
        auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        // The camera's rectangle counts y upwards and the fill counts from the top, so its upper
        // edge becomes the first row: yMax 700 in a 720 high target starts at row 20.
        device::FillTargetRect(pr.x, targetHeight - pr.yMax(), pr.width, pr.height,
                               b(c.a) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b));
    }
    _list.Clear();
    _list.PushClip(pr);
    DrawContext context{_list, camera, stats};
    const unsigned mask = camera.CullingMask();
    for (size_t i = 0; i < _renderables.size(); ++i) {
        Renderable* item = _renderables[i];
        // Masking with 31 keeps the shift inside 32 bits; layer 3 tests mask bit 8.
        if (mask & (1u << (item->GetGameObject().Layer() & 31))) item->Submit(context);
    }
    _list.Flush(targetHeight, stats);
    stats.cameras++;
}

void Renderer::RenderCamera(Camera& camera) {
    if (!device::Ensure()) return;
    RenderStats stats;
    const auto& target = camera.TargetTexture();
    device::SetTarget(target.get());
    DrawCameraInto(camera, target ? target->Height() : Screen::Height(), stats);
    device::SetTarget(nullptr);
    _lastStats = stats;
    Texture::FreeRetired();
}

void Renderer::DrawFrame() {
    if (!device::Ensure()) return;
    RenderStats stats;
    const auto cameras = Camera::AllCameras();
    // Cameras with their own targets first, so the screen can show their pictures this frame.
    for (Camera* cam : cameras) {
        const auto& target = cam->TargetTexture();
        if (!target) continue;
        device::SetTarget(target.get());
        DrawCameraInto(*cam, target->Height(), stats);
    }
    device::SetTarget(nullptr);
    // Clears the screen even when no camera covers it; texture targets are left to their cameras'
    // clear flags.
    device::ClearTarget(kOpaqueBlack);
    for (Camera* cam : cameras)
        if (!cam->TargetTexture()) DrawCameraInto(*cam, Screen::Height(), stats);
    // Copy: a painter may remove itself (its canvas destroyed) while painting.
    const std::vector<Painter> painters = _painters;
    // Flushing after each painter puts a higher order on top of everything painted before it.
    for (const Painter& p : painters) {
        _list.Clear();
        p.paint(_list, stats);
        _list.Flush(Screen::Height(), stats);
    }
    _lastStats = stats;
    Texture::FreeRetired();
}

Image Renderer::ReadTarget(int width, int height) {
    Image image(width, height);
    if (image.Empty() || !device::ReadTarget(image)) return Image();
    return image;
}

Image Renderer::Screenshot() {
    DrawFrame();
    device::SetTarget(nullptr);
    return ReadTarget(Screen::Width(), Screen::Height());
}

Image Renderer::CaptureCamera(Camera& camera, int width, int height) {
    if (!device::Ensure() || width <= 0 || height <= 0) return Image();
    // The target is kept between captures and made anew only when the size changes.
    if (!_captureTarget || _captureTarget->Width() != width || _captureTarget->Height() != height)
        _captureTarget = Texture::CreateTarget(width, height);
    if (!_captureTarget) return Image();
    // Held by value, so the old target stays alive and can be put back after the camera is pointed
    // at the capture texture.
    const std::shared_ptr<Texture> previous = camera.TargetTexture();
    camera.SetTargetTexture(_captureTarget);
    device::SetTarget(_captureTarget.get());
    // A camera that does not clear would keep the last capture's pixels.
    device::ClearTarget(kOpaqueBlack);
    RenderStats stats;
    DrawCameraInto(camera, height, stats);
    // Must come before the target is reset, since the read takes its pixels from the target
    // currently set.
    Image image = ReadTarget(width, height);
    device::SetTarget(nullptr);
    camera.SetTargetTexture(previous);
    _lastStats = stats;
    Texture::FreeRetired();
    return image;
}

}  // namespace rt
