#pragma once
// Where content sits in a box: texts and the children of layout groups.
namespace rt {

enum class TextAnchor : int {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0 upper, 0.5 middle, 1 lower (measured down from the top).
inline float VerticalFraction(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace rt
