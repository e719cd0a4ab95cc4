#pragma once
// Fonts and their glyphs for the text engine (render module only): font files found through
// fontconfig, one face per family and pixel size, glyph pictures packed into shared atlas pages.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace rt::glyphs {

struct Glyph {
    const Texture* texture = nullptr;  // null for blank glyphs (spaces)
    Rect uv;
    float width = 0;    // picture size in pixels
    float height = 0;
    float offsetX = 0;  // picture's left edge from the pen position
    float advance = 0;
};

class Face;

// The face of a family at a pixel size (clamped to 4..512); null when no font file exists.
Face* GetFace(const std::string& family, int pixelSize);
const Glyph& GetGlyph(Face& face, char32_t cp);
float Kerning(Face& face, char32_t left, char32_t right);
float LineSkip(const Face& face);
float Height(const Face& face);
float Ascent(const Face& face);
// Glyph pages made so far (tests and stats).
int PageCount();

}  // namespace rt::glyphs
