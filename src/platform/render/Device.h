#pragma once
// The process-wide SDL drawing device behind Texture, Renderer and Window (render module only).
// It outlives engines, so textures cached in sprites and glyph pages stay valid across tests.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace rt::device {

// Opens a headless device (1280 x 720) when none is open; null when SDL fails (logged).
SDL_Renderer* Get();
bool IsOpen();
bool IsHeadless();
bool OpenWindow(const char* title, int width, int height, bool fullscreen, bool vsync);
bool OpenHeadless(int width, int height);
// At exit only: every texture made on the device goes with it.
void Close();
SDL_Window* WindowHandle();
// Headless: the target texture the screen is drawn into; null in a window (its back buffer).
SDL_Texture* ScreenTarget();
// Re-reads the drawable size into Screen (after a resize).
void RefreshScreenSize();

}  // namespace rt::device
