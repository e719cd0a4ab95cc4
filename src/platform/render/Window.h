#pragma once
// The game's window: resizable, landscape, high-DPI aware (draws at the drawable size), full
// screen on F11. Headless, the same drawing goes into an off-screen target with our own software
// rasteriser, which draws what SDL's software renderer would. Opening either one sets up the
// drawing device; without one, the renderer opens a headless 1280 x 720 device on first use.
#include <functional>
#include <string>

union SDL_Event;

namespace rt {

struct WindowSettings {
    std::string title = "Ragtumble";
    int width = 1280;   // window points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    static bool Open(const WindowSettings& settings);
    // Off-screen target of this many pixels; reopening resizes it.
    static bool OpenHeadless(int width, int height);
    static bool IsOpen();
    static bool IsHeadless();
    // Who gets every event (the input module; set by the game binary, which links it).
    static void SetEventHandler(std::function<void(const SDL_Event&)> handler);
    // Called with the drawable size in pixels when it changes (and once when the window opens).
    static void SetResizeHandler(std::function<void(int width, int height)> handler);
    // Takes every pending event: gives each to the event handler, handles resize, F11 and quit.
    // False once the window was asked to close.
    static bool PumpEvents();
    static bool QuitRequested();
    // Asks the game to end as closing the window does (the menu's exit button).
    static void RequestQuit();
    static void ToggleFullscreen();
    // Shows the drawn frame (the renderer calls it after drawing in a window).
    static void Present();
    static void Close();
};

}  // namespace rt
