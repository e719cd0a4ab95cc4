#pragma once
// Pixel checks shared by the drawing tests. Screen points have y up; image rows run down.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace rt {

inline Color PixelAtScreen(const Image& image, Vector3 screen) {
    return image.GetPixel(static_cast<int>(std::floor(screen.x)), image.Height() - 1 - static_cast<int>(std::floor(screen.y)));
}

inline bool ColorNear(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
           std::fabs(a.a - b.a) <= tolerance;
}

inline void ExpectColorNear(Color actual, Color expected, float tolerance) {
    EXPECT_TRUE(ColorNear(actual, expected, tolerance))
        << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << "), expected (" << expected.r
        << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

// Pixels within a screen rectangle (y up) close to a colour.
inline int CountNear(const Image& image, const Rect& screen, Color c, float tolerance) {
    int n = 0;
    for (int y = static_cast<int>(screen.y); y < static_cast<int>(screen.yMax()); ++y)
        for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.xMax()); ++x)
            if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() &&
                ColorNear(image.GetPixel(x, image.Height() - 1 - y), c, tolerance))
                ++n;
    return n;
}

}  // namespace rt
