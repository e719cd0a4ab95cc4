/*
 * Turns a family name and pixel size into an open font, and its characters into pictures packed on
 * shared texture pages. GetFace resolves the family through fontconfig, opens the font with
 * SDL_ttf and keeps the face. GetGlyph then renders a character on first use, places it on the
 * newest page and remembers the result in the face. Font lookups, faces and pages sit in
 * function-level statics that nothing here empties or locks, so they last for the whole process.
 */
#include "platform/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Image.h"

namespace rt::glyphs {
namespace {

constexpr int kPageSize = 1024;
// The clear pixel between pictures keeps a sample just past a glyph's edge from picking up its
// neighbour.
constexpr int kPadding = 1;
// The default family shows Chinese as well as Latin; the others stand in when it is missing.
const char* const kDefaultFamilies[] = {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "DejaVu Sans"};
const char* const kFallbackFamily = "DejaVu Sans";

// A font collection holds several fonts in one file, so the path alone does not identify a font;
// the index picks one.
struct FontFile {
    std::string path;
    int index = 0;
};

std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char holding a UTF-8 byte can
    // have, hence the unsigned cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// fontconfig's match for a family; with exact, only when the match really is that family
// (fontconfig always answers with something).
bool Match(const std::string& family, bool exact, FontFile& out) {
    static bool fcReady = FcInit();
    if (!fcReady) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return false;
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* found = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (ok && exact) {
        ok = false;
        // A font can list several family names, for example in different languages, so each is
        // compared until fontconfig has no more.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i)
            if (Lower(reinterpret_cast<const char*>(found)) == Lower(family)) ok = true;
    }
    // The file string belongs to the match pattern, so it is copied into out before that pattern
    // is destroyed.
    if (ok) out = {reinterpret_cast<const char*>(file), index};
    FcPatternDestroy(match);
    return ok;
}

// Tries the exact family, then the exact defaults in turn, and at last takes whatever fontconfig
// offers. Failures are cached too, so a missing family is searched for and logged once.
bool Resolve(const std::string& family, FontFile& out) {
    static std::map<std::string, std::pair<bool, FontFile>> cache;
    if (auto it = cache.find(family); it != cache.end()) {
        out = it->second.second;
        return it->second.first;
    }
    bool ok = false;
    if (!family.empty()) ok = Match(family, true, out);
    for (const char* f : kDefaultFamilies)
        if (!ok) ok = Match(f, true, out);
    if (!ok) ok = Match(family.empty() ? kDefaultFamilies[0] : family, false, out);
    if (!ok) Log::Error("no font found through fontconfig for '" + (family.empty() ? std::string(kDefaultFamilies[0]) : family) + "'");
    cache[family] = {ok, out};
    return ok;
}

// Pictures are laid in rows: shelfX and shelfY are the next free corner, and shelfHeight is the
// tallest picture in the current row.
struct Page {
    std::shared_ptr<Texture> texture;
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
};

std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

bool EnsureTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Finds room for a w x h picture; false when it is larger than a page.
bool Place(int w, int h, Page*& page, int& x, int& y) {
    // With a padding pixel on both sides, the largest picture that fits is 1022 pixels wide or
    // high.
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
    auto& pages = Pages();
    if (!pages.empty()) {
        Page& p = pages.back();
        // A full row is closed and the next begins below its tallest picture: a first row of
        // height 30 at y = 1 puts the next at 1 + 30 + 1 = 32. Only the newest page is tried; gaps
        // on older pages stay unused.
        if (p.shelfX + w + kPadding > kPageSize) {
            p.shelfY += p.shelfHeight + kPadding;
            p.shelfX = kPadding;
            p.shelfHeight = 0;
        }
        if (p.shelfY + h + kPadding <= kPageSize) {
            page = &p;
            x = p.shelfX;
            y = p.shelfY;
            p.shelfX += w + kPadding;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return true;
        }
    }
    Page fresh;
    fresh.texture = Texture::FromImage(Image(kPageSize, kPageSize, Color::Clear()));
    if (!fresh.texture) return false;
    pages.push_back(std::move(fresh));
    // The size check above ensures that the picture fits an empty page, so this second call
    // succeeds without going deeper. The returned page pointer holds only until another page is
    // added, because the vector may move its elements.
    return Place(w, h, page, x, y);
}

}  // namespace

class Face {
public:
    TTF_Font* font = nullptr;
    TTF_Font* fallback = nullptr;  // for code points the main font lacks
    std::unordered_map<char32_t, Glyph> glyphs;
    ~Face() {
        if (font) TTF_CloseFont(font);
        if (fallback) TTF_CloseFont(fallback);
    }
};

Face* GetFace(const std::string& family, int pixelSize) {
    static std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces;
    // Clamping comes before the key is made, so sizes 1 and 4 share one face.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(family, pixelSize);
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    FontFile file;
    if (!EnsureTtf() || !Resolve(family, file)) {
        // The null entry remembers the failure, so later calls return at once instead of searching
        // again.
        faces[key] = nullptr;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!face->font) {
        Log::Error("font " + file.path + " cannot be opened: " + TTF_GetError());
        faces[key] = nullptr;
        return nullptr;
    }
    FontFile fb;
    // No second copy is opened when the main font is already the fallback file. If opening fails,
    // the pointer stays null and GetGlyph does without it.
    if (Match(kFallbackFamily, true, fb) && fb.path != file.path) face->fallback = TTF_OpenFontIndex(fb.path.c_str(), pixelSize, fb.index);
    Face* raw = face.get();
    faces[key] = std::move(face);
    return raw;
}

const Glyph& GetGlyph(Face& face, char32_t cp) {
    if (auto it = face.glyphs.find(cp); it != face.glyphs.end()) return it->second;
    Glyph g;
    TTF_Font* font = face.font;
    // The fallback is used only when it has the character and the main font lacks it; when neither
    // has it, the main font draws its own substitute.
    if (!TTF_GlyphIsProvided32(font, cp) && face.fallback && TTF_GlyphIsProvided32(face.fallback, cp)) font = face.fallback;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
    // Blank characters get no picture but keep their advance. Failed metrics leave both bounds at
    // 0 and so count as blank as well.
    const bool blank = cp == ' ' || cp == '\t' || cp == 0x3000 || maxx <= minx;
    // Rendering in white lets the vertex colour tint the glyph, so one picture serves every text
    // colour.
    SDL_Surface* rendered = blank ? nullptr : TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rgba && rgba->w > 0 && rgba->h > 0) {
        Image img(rgba->w, rgba->h);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(img.PixelAt(0, y), static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        Page* page = nullptr;
        int x = 0, y = 0;
        if (Place(img.Width(), img.Height(), page, x, y) && page->texture->Update(x, y, img)) {
            g.texture = page->texture.get();
            // Pixel positions become fractions of the page: x = 512 gives u = 0.5.
            const float s = 1.0f / kPageSize;
            g.uv = {x * s, y * s, img.Width() * s, img.Height() * s};
            g.width = static_cast<float>(img.Width());
            g.height = static_cast<float>(img.Height());
            // The picture starts at the glyph's left overhang, when it has one.
            g.offsetX = static_cast<float>(std::min(0, minx));
        }
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (rendered) SDL_FreeSurface(rendered);
    // Blank and failed glyphs are stored as well and are not rendered again. The reference stays
    // valid as the map grows, since unordered_map does not move its elements.
    return face.glyphs.emplace(cp, g).first->second;
}

float Kerning(Face& face, char32_t left, char32_t right) {
    // A zero left character means nothing precedes this one, so there is no pair to adjust.
    if (!left) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, left, right));
}

float LineSkip(const Face& face) { return static_cast<float>(TTF_FontLineSkip(face.font)); }
float Height(const Face& face) { return static_cast<float>(TTF_FontHeight(face.font)); }
float Ascent(const Face& face) { return static_cast<float>(TTF_FontAscent(face.font)); }
int PageCount() { return static_cast<int>(Pages().size()); }

}  // namespace rt::glyphs
