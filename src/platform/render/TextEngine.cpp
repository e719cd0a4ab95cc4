/*
 * Lays text out as positioned glyph quads, lines and caret stops, and adds the quads to a draw
 * list. Layout turns the string into items once, then LayoutAt breaks them into spans and places
 * them for one pixel size; best fit repeats only that second step. Byte offsets in a layout refer
 * to the shown text, not to the input with its markup. Draw maps the y-down box onto the target
 * through the placement vectors.
 */
#include "platform/render/TextEngine.h"

#include <cmath>

#include "platform/render/GlyphCache.h"
#include "platform/render/RichText.h"
#include "platform/render/TextCase.h"

namespace rt {
namespace {

// One code point to place, with the colour its markup gave it. Spans refer to items by index.
struct Item {
    char32_t cp;
    bool colored;
    Color color;
    int byte;  // into the shown text
};

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// Punctuation that must not start a line, or must not end one.
bool IsClosing(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
        case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x300B: case 0x2019: case 0x201D:
        case '.': case ',': case '!': case '?': case ':': case ';': case ')':
            return true;
        default:
            return false;
    }
}
bool IsOpening(char32_t c) { return c == 0xFF08 || c == 0x300C || c == 0x300E || c == 0x3010 || c == 0x300A || c == 0x2018 || c == 0x201C; }

// A line may break before item i (between i-1 and i) without a space: around CJK characters.
bool BreakBefore(const std::vector<Item>& items, size_t i) {
    // Looks at the previous item, so i must be at least 1.
    const char32_t prev = items[i - 1].cp, cur = items[i].cp;
    if (IsClosing(cur) || IsOpening(prev)) return false;
    return IsCjk(cur) || IsCjk(prev);
}

// Rebuilds the shown text from the decoded code points, so a broken byte appears there as U+FFFD
// and the offsets match what is shown. For "é!" the items get bytes 0 and 2.
std::vector<Item> Items(const std::string& text, const TextStyle& style, std::string& shown) {
    std::vector<TextRun> runs;
    if (style.richText) runs = ParseColorMarkup(text);
    else if (!text.empty()) runs.push_back({text, false, Color::White()});
    std::vector<Item> items;
    shown.clear();
    for (const TextRun& run : runs) {
        const std::string t = style.upperCase ? ToUpperUtf8(run.text) : run.text;
        size_t i = 0;
        while (i < t.size()) {
            const int byte = static_cast<int>(shown.size());
            const char32_t cp = NextCodePoint(t, i);
            AppendUtf8(shown, cp);
            // A tab is measured and broken like a space, while the shown text keeps the tab.
            items.push_back({cp == '\t' ? U' ' : cp, run.colored, run.color, byte});
        }
    }
    return items;
}

struct Span {
    size_t begin, end;  // items [begin, end), trailing spaces not counted in the width
};

// The first item of a line gets no kerning, because its left neighbour stands on another line.
float Advance(glyphs::Face& face, const std::vector<Item>& items, size_t i, size_t lineStart) {
    if (items[i].cp == '\n') return 0;
    const float kern = i > lineStart ? glyphs::Kerning(face, items[i - 1].cp, items[i].cp) : 0;
    return glyphs::GetGlyph(face, items[i].cp).advance + kern;
}

// Leaves trailing spaces out, so centred and right-aligned lines are placed by their visible text.
float SpanWidth(glyphs::Face& face, const std::vector<Item>& items, Span s) {
    size_t end = s.end;
    while (end > s.begin && items[end - 1].cp == ' ') --end;
    float w = 0;
    for (size_t i = s.begin; i < end; ++i) w += Advance(face, items, i, s.begin);
    return w;
}

// Fills each line greedily. It returns at least one span, even for no items, and a final newline
// adds an empty last line.
std::vector<Span> BreakLines(glyphs::Face& face, const std::vector<Item>& items, bool wrap, float maxWidth) {
    std::vector<Span> lines;
    size_t start = 0, i = 0, lastBreak = 0;
    float pen = 0;
    while (i < items.size()) {
        const char32_t cp = items[i].cp;
        if (cp == '\n') {
            lines.push_back({start, i});
            // The newline item itself belongs to no span.
            start = lastBreak = i + 1;
            i = start;
            pen = 0;
            continue;
        }
        // Noted before the width test, so a CJK character that does not fit can start the next
        // line itself.
        if (i > start && BreakBefore(items, i)) lastBreak = i;
        const float adv = Advance(face, items, i, start);
        // Requiring i > start puts at least one item on each line, which keeps the loop moving in
        // a box narrower than a glyph. Spaces may hang over the edge.
        if (wrap && maxWidth > 0 && i > start && cp != ' ' && pen + adv > maxWidth + 0.01f) {
            // Without a break on this line the word is cut at i. With advances of 10 and a width
            // of 45, "aa bb" overflows at the last b and is cut after the space, at item 3.
            const size_t cut = lastBreak > start ? lastBreak : i;
            lines.push_back({start, cut});
            start = cut;
            while (start < items.size() && items[start].cp == ' ') ++start;
            // Goes back to the new start, since the items after the cut must be measured again as
            // part of the new line.
            i = lastBreak = start;
            pen = 0;
            continue;
        }
        pen += adv;
        if (cp == ' ') lastBreak = i + 1;
        ++i;
    }
    lines.push_back({start, items.size()});
    return lines;
}

// Lays the items out at one whole pixel size. Without a face the result has the text and sizes set
// but no lines, glyphs or carets.
TextLayout LayoutAt(const std::vector<Item>& items, const std::string& shown, const TextStyle& style, Vector2 box, int px) {
    TextLayout out;
    out.shownText = shown;
    out.boxSize = box;
    out.fontSize = static_cast<float>(px);
    glyphs::Face* face = glyphs::GetFace(style.font, px);
    if (!face) return out;
    const std::vector<Span> spans = BreakLines(*face, items, style.wrap, box.x);
    out.lineHeight = glyphs::LineSkip(*face) * style.lineSpacing;
    const float fontHeight = glyphs::Height(*face);
    const float ascent = glyphs::Ascent(*face);
    std::vector<float> widths;
    float widest = 0;
    for (const Span& s : spans) {
        widths.push_back(SpanWidth(*face, items, s));
        widest = std::max(widest, widths.back());
    }
    // The last line counts with the font height, not the line step: three lines with step 20 and
    // height 18 take 58.
    const float height = spans.empty() ? 0 : (spans.size() - 1) * out.lineHeight + fontHeight;
    out.textSize = {widest, height};
    // With no box width, lines are aligned against the widest one.
    const float blockWidth = box.x > 0 ? box.x : widest;
    float top = 0;
    // Becomes negative when the text is taller than the box, so it sticks out equally at top and
    // bottom.
    if (box.y > 0 && style.vertical == VerticalAlign::Middle) top = (box.y - height) * 0.5f;
    else if (box.y > 0 && style.vertical == VerticalAlign::Bottom) top = box.y - height;
    out.overflows = (box.x > 0 && widest > box.x + 0.5f) || (box.y > 0 && height > box.y + 0.5f);
    for (size_t li = 0; li < spans.size(); ++li) {
        const Span s = spans[li];
        TextLine line;
        line.top = top + li * out.lineHeight;
        line.baseline = line.top + ascent;
        line.width = widths[li];
        line.left = style.horizontal == HorizontalAlign::Center  ? std::round((blockWidth - line.width) * 0.5f)
                    : style.horizontal == HorizontalAlign::Right ? blockWidth - line.width
                                                                 : 0.0f;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        line.byteStart = s.begin < items.size() ? items[s.begin].byte : static_cast<int>(shown.size());
        line.byteEnd = s.end < items.size() ? items[s.end].byte : static_cast<int>(shown.size());
        float pen = line.left;
        for (size_t i = s.begin; i < s.end; ++i) {
            const Item& it = items[i];
            pen += i > s.begin ? glyphs::Kerning(*face, items[i - 1].cp, it.cp) : 0;
            // Recorded after kerning and before the advance, also for items without a texture, so
            // a caret can stand next to a space.
            out.carets.push_back({it.byte, pen, static_cast<int>(li)});
            const glyphs::Glyph& g = glyphs::GetGlyph(*face, it.cp);
            if (g.texture) {
                // Markup replaces the colour but its alpha is multiplied by the style's: 0.5 and
                // 0.5 give 0.25.
                Color c = it.colored ? Color{it.color.r, it.color.g, it.color.b, it.color.a * style.color.a} : style.color;
                out.glyphs.push_back({{pen + g.offsetX, line.top, g.width, g.height}, g.uv, g.texture, c, it.byte});
            }
            pen += g.advance;
        }
        // Closing stop of the line. After a wrap with no skipped spaces it has the same byte
        // offset as the first stop of the next line.
        out.carets.push_back({line.byteEnd, pen, static_cast<int>(li)});
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        out.lines.push_back(line);
    }
    return out;
}

// Uses the same half-pixel tolerance as the overflow flag, and an unbounded direction fits at any
// size.
bool Fits(const TextLayout& l, Vector2 box) {
    return (box.x <= 0 || l.textSize.x <= box.x + 0.5f) && (box.y <= 0 || l.textSize.y <= box.y + 0.5f);
}

}  // namespace

// Takes the first stop at or past the offset, relying on their text order. Where a wrap gives two
// stops the same offset, the end of the upper line wins.
Vector2 TextLayout::CaretPosition(int byteOffset) const {
    if (carets.empty()) return {0, 0};
    const CaretStop* best = &carets.back();
    for (const CaretStop& c : carets)
        if (c.byteOffset >= byteOffset) {
            best = &c;
            break;
        }
    return {best->x, lines.empty() ? 0 : lines[best->line].top};
}

// Picks the last line whose top is not below the point, so points above the text use the first
// line and points below it the last. Then the horizontally nearest stop of that line wins, the
// earlier one on a tie.
int TextLayout::ByteAtPoint(Vector2 local) const {
    if (carets.empty() || lines.empty()) return 0;
    int line = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (local.y >= lines[i].top) line = static_cast<int>(i);
    int best = -1;
    float bestDist = 0;
    for (const CaretStop& c : carets) {
        if (c.line != line) continue;
        const float d = std::fabs(c.x - local.x);
        if (best < 0 || d < bestDist) best = c.byteOffset, bestDist = d;
    }
    return best < 0 ? 0 : best;
}

TextLayout TextEngine::Layout(const std::string& text, const TextStyle& style, Vector2 boxSize) {
    std::string shown;
    const std::vector<Item> items = Items(text, style, shown);
    if (!style.bestFit) return LayoutAt(items, shown, style, boxSize, static_cast<int>(std::lround(style.fontSize)));
    // The largest whole size in the range that fits the box.
    int lo = std::max(1, static_cast<int>(std::ceil(style.minFontSize)));
    int hi = std::max(lo, static_cast<int>(std::floor(style.maxFontSize)));
    TextLayout best = LayoutAt(items, shown, style, boxSize, hi);
    if (Fits(best, boxSize)) return best;
    TextLayout fallback = LayoutAt(items, shown, style, boxSize, lo);
    // When even the smallest size is too big, it is returned overflowing.
    if (!Fits(fallback, boxSize)) return fallback;
    // From here lo fits and hi does not, and each step keeps that while halving the gap: 10 and 64
    // try 37 next. It ends with neighbouring sizes, lo being the answer.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (Fits(LayoutAt(items, shown, style, boxSize, mid), boxSize)) lo = mid;
        else hi = mid;
    }
    return LayoutAt(items, shown, style, boxSize, lo);
}

// Turns best fit off so the style's own font size is measured, and passes height 0 so nothing
// limits the block vertically.
Vector2 TextEngine::Measure(const std::string& text, const TextStyle& style, float maxWidth) {
    TextStyle s = style;
    s.bestFit = false;
    s.wrap = style.wrap && maxWidth > 0;
    return Layout(text, s, {maxWidth, 0}).textSize;
}

void TextEngine::Draw(DrawList& list, const TextLayout& layout, const TextPlacement& where, SortKey key, float alpha) {
    Draw(list, layout, where, key, Color{1, 1, 1, alpha});
}

void TextEngine::Draw(DrawList& list, const TextLayout& layout, const TextPlacement& where, SortKey key, Color tint) {
    // Unscaled, unrotated text lands on whole pixels so glyphs stay crisp.
    const bool axisAligned = where.right == Vector2{1, 0} && where.down == Vector2{0, -1};
    // Only the origin is rounded, which shifts the whole text together and keeps the spacing
    // between glyphs.
    const Vector2 origin = axisAligned ? Vector2{std::round(where.origin.x), std::round(where.origin.y)} : where.origin;
    for (const GlyphQuad& g : layout.glyphs) {
        const Vector2 tl = origin + where.right * g.box.x + where.down * g.box.y;
        const Vector2 r = where.right * g.box.width, d = where.down * g.box.height;
        // Corners go bottom-left first, as for sprites; adding d moves from the glyph's top edge
        // to its bottom edge.
        const Vector2 c[4] = {tl + d, tl + d + r, tl + r, tl};
        const Color color = g.color * tint;
        if (color.a <= 0) continue;
        list.AddQuad(g.texture, c, g.uv, color, key);
    }
}

// Without a face it estimates 1.2 times the font size, so callers still get a usable height. The
// style's lineSpacing is not applied here.
float TextEngine::LineHeight(float fontSize, const std::string& font) {
    glyphs::Face* face = glyphs::GetFace(font, static_cast<int>(std::lround(fontSize)));
    return face ? glyphs::LineSkip(*face) : fontSize * 1.2f;
}

bool TextEngine::Available() { return glyphs::GetFace("", 16) != nullptr; }

}  // namespace rt
