#pragma once
// Size of the drawing target in pixels: the window's drawable size, or the headless target.
namespace rt {

class Screen {
public:
    static int Width();
    static int Height();
    // Window pixels per window point (2 on a doubled high-DPI display, 1 headless).
    static float DpiScale();
    // Set by the window (on resize) or the headless renderer; tests may set it directly.
    static void SetSize(int width, int height, float dpiScale = 1.0f);
};

}  // namespace rt
