#pragma once
// Text for the UI and the world: fonts found through fontconfig (a CJK sans by default, so
// Chinese shows), glyphs cached in atlas pages per font and pixel size so text batches, colour
// markup, alignment, line breaks, word wrap, best fit and upper-casing.
//
// A layout is made in box-local pixels: origin at the box's top-left, x right, y DOWN. Draw maps
// it onto the target with a TextPlacement.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace rt {

enum class HorizontalAlign : int { Left = 0, Center = 1, Right = 2 };
enum class VerticalAlign : int { Top = 0, Middle = 1, Bottom = 2 };

struct TextStyle {
    float fontSize = 32;  // pixels per em
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;       // break lines at spaces (or between CJK characters) within the box width
    bool richText = true;   // <color=#RRGGBB[AA]>...</color>, nested; other tags are shown as text
    bool bestFit = false;   // the largest size in [minFontSize, maxFontSize] that fits the box
    float minFontSize = 10;
    float maxFontSize = 64;
    bool upperCase = false;
    float lineSpacing = 1;  // times the font's line height
    std::string font;       // family name for fontconfig; empty: the default
};

struct GlyphQuad {
    Rect box;                // box-local pixels, x/y = top-left, y down
    Rect uv;                 // into texture
    const Texture* texture;  // an atlas page
    Color color;             // the style's colour, or the markup's with the style's alpha
    int byteOffset;          // into the shown text (after markup and upper-casing)
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float top = 0;       // box-local y of the line's top
    float baseline = 0;  // box-local y of the baseline
    float left = 0;      // box-local x where the line starts (after alignment)
    float width = 0;
    int byteStart = 0;   // shown-text bytes of the line, end exclusive
    int byteEnd = 0;
};

// A place a caret can stand: before the code point at byteOffset (or at a line's end).
struct CaretStop {
    int byteOffset;
    float x;  // box-local
    int line;
};

struct TextLayout {
    std::string shownText;  // without markup, upper-cased when asked
    std::vector<GlyphQuad> glyphs;
    std::vector<TextLine> lines;
    std::vector<CaretStop> carets;  // in text order
    float fontSize = 0;     // the size used (best fit may change it)
    float lineHeight = 0;   // pixels from one line to the next
    Vector2 textSize;       // width of the widest line, height of all lines
    Vector2 boxSize;
    bool overflows = false;  // taller or wider than the box
    // Box-local top-left of a caret before the shown-text byte (at the end for offsets past it).
    Vector2 CaretPosition(int byteOffset) const;
    // The shown-text byte nearest to a box-local point (for clicks into input fields).
    int ByteAtPoint(Vector2 local) const;
};

// Where a layout's box lands on the target (pixels, y up): the box's top-left, and the target
// vectors of one box pixel along x and along y (down).
struct TextPlacement {
    Vector2 origin;
    Vector2 right{1, 0};
    Vector2 down{0, -1};
    // Unrotated, unscaled placement of a box that is `screenRect` (x, y = bottom-left).
    static TextPlacement InRect(const Rect& screenRect) { return {{screenRect.x, screenRect.yMax()}, {1, 0}, {0, -1}}; }
};

class TextEngine {
public:
    // A box width or height of 0 or less means unbounded in that direction (no wrap, no fit).
    static TextLayout Layout(const std::string& text, const TextStyle& style, Vector2 boxSize);
    // Size of the text block: width of the widest line and height of the lines, wrapped
    // within maxWidth when above 0.
    static Vector2 Measure(const std::string& text, const TextStyle& style, float maxWidth = 0);
    // Adds the glyph quads; alpha multiplies every glyph's colour (group fades).
    static void Draw(DrawList& list, const TextLayout& layout, const TextPlacement& where, SortKey key,
                     float alpha = 1);
    // The same with every glyph's colour multiplied by tint.
    static void Draw(DrawList& list, const TextLayout& layout, const TextPlacement& where, SortKey key, Color tint);
    // Line height in pixels of the default font at a size.
    static float LineHeight(float fontSize, const std::string& font = "");
    // Whether a font file was found (false leaves text undrawn; logged once).
    static bool Available();
};

}  // namespace rt
