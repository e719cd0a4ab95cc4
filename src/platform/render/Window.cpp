/*
 * Runs the window on top of the device module and keeps the handlers, the quit flag and the last
 * reported size in one shared state. Opening, toggling full screen and resize events all end in
 * NotifySize, which calls the resize handler if the size really changed. PumpEvents is meant to be
 * called repeatedly, and its false result tells the caller to stop.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Device.h"
#include "platform/render/Screen.h"

namespace rt {
namespace {

struct WindowState {
    std::function<void(const SDL_Event&)> onEvent;
    std::function<void(int, int)> onResize;
    bool quit = false;
    int lastWidth = 0;
    int lastHeight = 0;
};

WindowState& W() {
    static WindowState w;
    return w;
}

// The stored size is updated before the handler runs, so a nested call with the same size returns
// early.
void NotifySize() {
    device::RefreshScreenSize();  // a window's drawable size; headless sets Screen itself
    WindowState& w = W();
    if (Screen::Width() == w.lastWidth && Screen::Height() == w.lastHeight) return;
    w.lastWidth = Screen::Width();
    w.lastHeight = Screen::Height();
    if (w.onResize) w.onResize(w.lastWidth, w.lastHeight);
}

}  // namespace

void Window::SetEventHandler(std::function<void(const SDL_Event&)> handler) { W().onEvent = std::move(handler); }

void Window::SetResizeHandler(std::function<void(int, int)> handler) {
    W().onResize = std::move(handler);
    // A handler set after opening missed the first report, so it gets the current size at once.
    if (W().onResize && IsOpen()) W().onResize(Screen::Width(), Screen::Height());
}

bool Window::Open(const WindowSettings& settings) {
    if (!device::OpenWindow(settings.title.c_str(), settings.width, settings.height, settings.fullscreen, settings.vsync))
        return false;
    // Clears a quit request left from an earlier window, which would otherwise make the first
    // PumpEvents return false.
    W().quit = false;
    NotifySize();
    return true;
}

bool Window::OpenHeadless(int width, int height) {
    if (!device::OpenHeadless(width, height)) return false;
    W().quit = false;
    NotifySize();
    return true;
}

bool Window::IsOpen() { return device::IsOpen(); }
bool Window::IsHeadless() { return device::IsHeadless(); }
bool Window::QuitRequested() { return W().quit; }
void Window::RequestQuit() { W().quit = true; }

void Window::ToggleFullscreen() {
    SDL_Window* win = device::WindowHandle();
    if (!win) return;
    // SDL's desktop flag includes the plain full-screen bit, so testing for non-zero catches both
    // modes.
    const bool full = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("full screen cannot be switched: ") + SDL_GetError());
    NotifySize();
}

bool Window::PumpEvents() {
    WindowState& w = W();
    // Headless there are no events to poll, but RequestQuit still takes effect here.
    if (!device::WindowHandle()) return !w.quit;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) w.quit = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        // SDL can send both events for one resize; NotifySize ignores the second because the size
        // is already stored.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            NotifySize();
        // Runs after the handling above, so on a resize the handler already sees the new Screen
        // size.
        if (w.onEvent) w.onEvent(e);
    }
    return !w.quit;
}

void Window::Present() {
    if (device::WindowHandle()) SDL_RenderPresent(device::Get());
}

void Window::Close() {
    device::Close();
    // Forgetting the size makes the next opening report it again, even when it is the same 1280 x
    // 720.
    W().lastWidth = W().lastHeight = 0;
}

}  // namespace rt
