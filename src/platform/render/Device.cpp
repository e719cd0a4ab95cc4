#include "platform/render/Device.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace rt::device {
namespace {

struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless: the software renderer's own (unused) surface
    SDL_Texture* screen = nullptr;   // headless screen target
    bool headless = false;
    bool videoInit = false;
};

State& S() {
    static State s;
    return s;
}

bool InitVideo() {
    State& s = S();
    if (s.videoInit) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL video cannot start: ") + SDL_GetError());
        return false;
    }
    s.videoInit = true;
    return true;
}

bool MakeScreenTarget(int width, int height) {
    State& s = S();
    if (s.screen) SDL_DestroyTexture(s.screen);
    s.screen = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!s.screen) {
        Log::Error(std::string("headless screen target cannot be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(s.screen, SDL_BLENDMODE_NONE);
    Screen::SetSize(width, height, 1.0f);
    return true;
}

}  // namespace

SDL_Renderer* Get() {
    if (!S().renderer) OpenHeadless(1280, 720);
    return S().renderer;
}

bool IsOpen() { return S().renderer != nullptr; }
bool IsHeadless() { return S().headless; }
SDL_Window* WindowHandle() { return S().window; }
SDL_Texture* ScreenTarget() { return S().screen; }

bool OpenHeadless(int width, int height) {
    State& s = S();
    if (width <= 0 || height <= 0) {
        Log::Error("headless screen size must be positive");
        return false;
    }
    if (s.renderer && !s.headless) {
        Log::Warning("a window is open; the headless screen is not made");
        return false;
    }
    if (!s.renderer) {
        // The software renderer needs no video driver at all: it draws into surfaces, so the
        // same frames come out on machines without a display.
        s.surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s.surface) {
            Log::Error(std::string("SDL surface cannot be made: ") + SDL_GetError());
            return false;
        }
        s.renderer = SDL_CreateSoftwareRenderer(s.surface);
        if (!s.renderer) {
            Log::Error(std::string("SDL software renderer cannot start: ") + SDL_GetError());
            SDL_FreeSurface(s.surface);
            s.surface = nullptr;
            return false;
        }
        s.headless = true;
    }
    int w = 0, h = 0;
    if (s.screen && SDL_QueryTexture(s.screen, nullptr, nullptr, &w, &h) == 0 && w == width && h == height) return true;
    return MakeScreenTarget(width, height);
}

bool OpenWindow(const char* title, int width, int height, bool fullscreen, bool vsync) {
    State& s = S();
    if (s.renderer) {
        Log::Warning("the drawing device is already open");
        return s.window != nullptr;
    }
    if (!InitVideo()) return false;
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
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!s.renderer) {
        Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    s.headless = false;
    RefreshScreenSize();
    return true;
}

void RefreshScreenSize() {
    State& s = S();
    if (!s.renderer || s.headless) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(s.renderer, &pw, &ph);
    SDL_GetWindowSize(s.window, &ww, &wh);
    Screen::SetSize(pw, ph, ww > 0 ? static_cast<float>(pw) / ww : 1.0f);
}

void Close() {
    State& s = S();
    if (s.screen) SDL_DestroyTexture(s.screen);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);
    if (s.window) SDL_DestroyWindow(s.window);
    s.screen = nullptr;
    s.renderer = nullptr;
    s.surface = nullptr;
    s.window = nullptr;
    s.headless = false;
}

}  // namespace rt::device
