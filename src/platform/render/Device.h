#pragma once
// The process-wide drawing device behind Texture, Renderer and Window (render module only).
// In a window it is SDL's accelerated renderer. Headless it is our own rasteriser drawing into
// plain pixel buffers (SoftwareRaster.h): the same pixels SDL's software renderer drew, faster.
// It outlives engines, so textures cached in sprites and glyph pages stay valid across tests.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Window;

namespace rt {
class Image;
class Texture;
namespace raster {
struct IntRect;
struct Rgba8;
struct Surface;
}  // namespace raster
}  // namespace rt

namespace rt::device {

// Opens a headless device (1280 x 720) when none is open; false when none can be had (logged).
bool Ensure();
bool IsOpen();
bool IsHeadless();
bool OpenWindow(const char* title, int width, int height, bool fullscreen, bool vsync);
bool OpenHeadless(int width, int height);
// At exit only: every texture made on the device goes with it.
void Close();
// The window's renderer and window; null headless.
SDL_Renderer* Get();
SDL_Window* WindowHandle();
// Re-reads the drawable size into Screen (after a resize).
void RefreshScreenSize();

// Drawing goes to the current target: the screen (null) or a texture made with CreateTarget.
void SetTarget(const Texture* target);
// Overwrites the whole target, or a rectangle of it (target pixels, y down), with one colour.
void ClearTarget(uint32_t argb);
void FillTargetRect(float x, float y, float width, float height, uint32_t argb);
// One batch of textured, tinted triangles (positions in target pixels, y down; uv 0..1),
// blended over the target inside `clip` (null: all of it).
void DrawGeometry(const Texture& texture, const float* xy, const raster::Rgba8* colors, const float* uv, int vertexCount,
                  const int* indices, int indexCount, const raster::IntRect* clip);
// The current target's pixels into the top-left of `image`; false (logged) on failure.
bool ReadTarget(Image& image);

}  // namespace rt::device
