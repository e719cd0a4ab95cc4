/*
 * Keeps one process-wide size and scale that SetSize overwrites; zero or negative values become 1,
 * so callers can divide by them.
 */
#include "platform/render/Screen.h"

namespace rt {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 1.0f;
}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
float Screen::DpiScale() { return g_dpi; }

void Screen::SetSize(int width, int height, float dpiScale) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
    g_dpi = dpiScale > 0 ? dpiScale : 1.0f;
}

}  // namespace rt
