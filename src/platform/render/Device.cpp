/*
 * Sends drawing to one of two back ends: an SDL renderer with a window, or a raster surface in
 * memory when headless. Opening one shuts out the other until Close, and both report their size to
 * Screen. Each drawing call tries the renderer first, then the surface, and does nothing when
 * neither is open. SetTarget is lasting state: later clears, fills, geometry and read-backs all go
 * to that target until it is set again.
 */
#include "platform/render/Device.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/Texture.h"

namespace rt::device {
namespace {

// At most one of renderer and screen is set, and which one it is selects the back end. The target
// is borrowed: it points at the screen surface or at a texture's pixels, which must outlive its
// use here.
struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<raster::Surface> screen;  // headless
    raster::Surface* target = nullptr;        // headless: where drawing goes now
    bool videoInit = false;
};

State& S() {
    // Built on first use, so calls made during static initialisation work too.
    static State s;
    return s;
}

bool InitVideo() {
    State& s = S();
    // Close leaves the subsystem running, so a later window skips this start-up. A failure is not
    // remembered and the next call tries again.
    if (s.videoInit) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL video cannot start: ") + SDL_GetError());
        return false;
    }
    s.videoInit = true;
    // Pads are optional: without the subsystem the game simply takes no controller events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("No game controller support: ") + SDL_GetError());
    return true;
}

// The cast keeps the low eight bits: 0xFF336699 shifted by 16 gives 0x33, the red.
uint8_t Channel(uint32_t argb, int shift) { return static_cast<uint8_t>(argb >> shift); }

}  // namespace

// Falls back to a headless screen when nothing is open. OpenWindow is refused after that, so a
// game that wants a window must open it first.
bool Ensure() { return IsOpen() || OpenHeadless(1280, 720); }

SDL_Renderer* Get() { return S().renderer; }
bool IsOpen() { return S().renderer != nullptr || S().screen != nullptr; }
bool IsHeadless() { return S().screen != nullptr; }
SDL_Window* WindowHandle() { return S().window; }

bool OpenHeadless(int width, int height) {
    State& s = S();
    if (width <= 0 || height <= 0) {
        Log::Error("headless screen size must be positive");
        return false;
    }
    if (s.renderer) {
        Log::Warning("a window is open; the headless screen is not made");
        return false;
    }
    // Asking for the same size again keeps the surface and what is drawn on it.
    if (s.screen && s.screen->width == width && s.screen->height == height) return true;
    // Has to be found out before the old surface is freed by the next line, or the target would be
    // left pointing at it. A texture set as target stays the target.
    const bool drawingToScreen = !s.target || s.target == s.screen.get();
    s.screen = std::make_unique<raster::Surface>(width, height);
    if (drawingToScreen) s.target = s.screen.get();
    Screen::SetSize(width, height, 1.0f);
    return true;
}

bool OpenWindow(const char* title, int width, int height, bool fullscreen, bool vsync) {
    State& s = S();
    if (IsOpen()) {
        Log::Warning("the drawing device is already open");
        // An open window counts as success, though the new title and size are ignored; an open
        // headless screen counts as failure.
        return s.window != nullptr;
    }
    if (!InitVideo()) return false;
    // Without a display SDL falls back to a driver whose windows nobody can see; a game that then
    // runs for ever in the dark is worse than a clear refusal. Asking for one by name still works.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With the variable unset, "dummy" is refused; with it set to "dummy", in upper or lower case,
    // it passes.
    if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        Log::Error("no display to open a window on");
        return false;
    }
    // With high DPI allowed the output can have more pixels than the window has units, which is
    // why RefreshScreenSize asks for both sizes.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        Log::Error(std::string("the window cannot be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(s.window, 320, 180);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    s.renderer = SDL_CreateRenderer(s.window, -1, rflags);
    if (!s.renderer) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        // Target textures are asked for here as well, since SetTarget draws into them.
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!s.renderer) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        // Cleared so that WindowHandle does not hand out the destroyed window and a later call can
        // start over.
        s.window = nullptr;
        return false;
    }
    RefreshScreenSize();
    return true;
}

// Needed again after each change of the window's size, as nothing here watches for one. Without a
// renderer it leaves the size alone.
void RefreshScreenSize() {
    State& s = S();
    if (!s.renderer) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(s.renderer, &pw, &ph);
    SDL_GetWindowSize(s.window, &ww, &wh);
    // The last value is pixels per window unit: 1600 pixels across an 800 unit window give 2. A
    // window of zero width gets 1.
    Screen::SetSize(pw, ph, ww > 0 ? static_cast<float>(pw) / ww : 1.0f);
}

void Close() {
    State& s = S();
    // The renderer goes before the window it draws to.
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    s.screen.reset();
    // It may have pointed into the surface just freed.
    s.target = nullptr;
}

void SetTarget(const Texture* target) {
    State& s = S();
    if (s.renderer) {
        SDL_SetRenderTarget(s.renderer, target ? static_cast<SDL_Texture*>(target->Native()) : nullptr);
    } else if (s.screen) {
        // Null, or a texture without pixels in memory, leads back to the screen.
        s.target = target && target->Pixels() ? target->Pixels() : s.screen.get();
    }
}

void ClearTarget(uint32_t argb) {
    State& s = S();
    if (s.renderer) {
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s.renderer, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0), Channel(argb, 24));
        SDL_RenderClear(s.renderer);
    } else if (s.target) {
        raster::Fill(*s.target, nullptr, argb);
    }
}

void FillTargetRect(float x, float y, float width, float height, uint32_t argb) {
    State& s = S();
    if (s.renderer) {
        // Without blending the colour replaces what is there, alpha included, so a transparent
        // fill really leaves transparent pixels.
        SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(s.renderer, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0), Channel(argb, 24));
        const SDL_FRect r{x, y, width, height};
        SDL_RenderFillRectF(s.renderer, &r);
    } else if (s.target) {
        // Truncated, at least a pixel each way: as SDL's software renderer fills rectangles.
        const raster::IntRect r{static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(width), 1),
                                std::max(static_cast<int>(height), 1)};
        // A size of 10.9 by 0.4 thus fills 10 by 1 pixels.
        raster::Fill(*s.target, &r, argb);
    }
}

// Positions and texture coordinates are packed pairs of floats with one colour per vertex; a null
// clip leaves the whole target open.
void DrawGeometry(const Texture& texture, const float* xy, const raster::Rgba8* colors, const float* uv, int vertexCount,
                  const int* indices, int indexCount, const raster::IntRect* clip) {
    State& s = S();
    if (s.renderer) {
        if (clip) {
            const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
            SDL_RenderSetClipRect(s.renderer, &r);
        }
        // Guards the cast below, but only by size: the order of the channels has to match
        // SDL_Color too.
        static_assert(sizeof(raster::Rgba8) == sizeof(SDL_Color));
        SDL_RenderGeometryRaw(s.renderer, static_cast<SDL_Texture*>(texture.Native()), xy, 2 * sizeof(float),
                              reinterpret_cast<const SDL_Color*>(colors), sizeof(raster::Rgba8), uv, 2 * sizeof(float),
                              vertexCount, indices, indexCount, sizeof(int));
        // The clip belongs to the renderer and would otherwise cut later draws and fills as well.
        if (clip) SDL_RenderSetClipRect(s.renderer, nullptr);
    } else if (s.target && texture.Pixels()) {
        raster::DrawGeometry(*s.target, clip, *texture.Pixels(), xy, colors, uv, vertexCount, indices, indexCount);
    }
}

bool ReadTarget(Image& image) {
    State& s = S();
    if (s.renderer) {
        // The caller sizes the image to the target beforehand; rows are taken as packed, four
        // bytes a pixel in the order red, green, blue, alpha.
        if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(), image.Width() * 4) != 0) {
            Log::Error(std::string("pixels cannot be read back: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    if (!s.target) {
        Log::Error("pixels cannot be read back: no drawing target");
        return false;
    }
    // As SDL reads back: the part the image and the target share (the screen size may have been
    // set apart from the device's).
    raster::ReadRgba(*s.target, image.Pixels().data(), image.Width(), image.Height());
    return true;
}

}  // namespace rt::device
