/*
 * Lays out a string with TextEngine and draws it, with an optional underline and caret. Draw
 * fetches the layout for the canvas scale, has Placement map layout units to world positions, and
 * uses that one mapping for glyphs and bars alike, so they stay aligned under rotation and scale.
 * Layout compares its inputs with those of the cached result, so a setter only has to store its
 * value.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldPose.h"

namespace rt {

RT_REGISTER_COMPONENT(Text)

namespace {

// Has to compare every field that Style fills in; one left out would let Layout return an outdated
// result after that setting changed.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.color == b.color && a.horizontal == b.horizontal &&
           a.vertical == b.vertical && a.wrap == b.wrap && a.richText == b.richText && a.bestFit == b.bestFit &&
           a.minFontSize == b.minFontSize && a.maxFontSize == b.maxFontSize && a.upperCase == b.upperCase &&
           a.lineSpacing == b.lineSpacing && a.font == b.font;
}

}  // namespace

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    _bestFit = on;
    _minSize = minSize;
    _maxSize = maxSize;
}

TextStyle Text::Style(float scale) const {
    TextStyle s;
    s.fontSize = _fontSize * scale;
    // The alignment counts three horizontal choices per vertical one: value 5 gives horizontal 5 %
    // 3 = 2 and vertical 5 / 3 = 1.
    s.horizontal = static_cast<HorizontalAlign>(static_cast<int>(_alignment) % 3);
    s.vertical = static_cast<VerticalAlign>(static_cast<int>(_alignment) / 3);
    s.wrap = _horizontalOverflow == Overflow::Wrap;
    s.richText = _richText;
    s.bestFit = _bestFit;
    s.minFontSize = _minSize * scale;
    s.maxFontSize = _maxSize * scale;
    s.upperCase = _upperCase;
    s.lineSpacing = _lineSpacing;
    s.font = _font;
    Color c = _color * CurrentTint();
    c.a = 1;  // alpha is applied when drawing, so fades do not lay the text out again
    s.color = c;
    return s;
}

// The returned reference is to the cached member, so a later call with other inputs changes what
// it shows.
const TextLayout& Text::Layout(float scaleFactor) {
    const TextStyle style = Style(scaleFactor);
    // Box and font sizes are scaled together, so the text is laid out at its drawn size: a 200 x
    // 50 rectangle at scale 1.5 becomes 300 x 75.
    const Vector2 box = Rect().Size() * scaleFactor;
    if (_hasLayout && _layoutText == _text && _layoutBox == box && SameStyle(_layoutStyle, style)) return _layout;
    _layout = TextEngine::Layout(_text, style, box);
    _layoutText = _text;
    _layoutStyle = style;
    _layoutBox = box;
    _hasLayout = true;
    return _layout;
}

// Builds the mapping from three world corners: right and down are the world steps for one layout
// unit. A top edge 200 long over a layout box 400 wide gives a right step of length 0.5. A box
// side of zero is skipped to avoid dividing by it.
TextPlacement Text::Placement(const TextLayout& layout) const {
    const rt::Rect r = Rect().GetRect();
    const WorldPose pose = WorldPose::Of(GetTransform());
    const Vector2 tl = pose.Apply2({r.x, r.yMax()});
    const Vector2 tr = pose.Apply2({r.xMax(), r.yMax()});
    const Vector2 bl = pose.Apply2({r.x, r.y});
    TextPlacement p;
    p.origin = tl;
    if (layout.boxSize.x > 0) p.right = (tr - tl) / layout.boxSize.x;
    if (layout.boxSize.y > 0) p.down = (bl - tl) / layout.boxSize.y;
    return p;
}

// A negative offset hides the caret. The width is in unscaled units; Draw multiplies it by the
// canvas scale.
void Text::SetCaret(int byteOffset, Color color, float width) {
    _caret = byteOffset;
    _caretColor = color;
    _caretWidth = width;
}

// Nothing is underlined unless endByte is greater than startByte.
void Text::SetUnderline(int startByte, int endByte) {
    _underlineStart = startByte;
    _underlineEnd = endByte;
}

void Text::DrawBar(UiDrawContext& ctx, const TextLayout&, const TextPlacement& where, Vector2 topLeft, float width,
                   float height, Color color) const {
    // Layout y runs downwards from the top-left corner, so topLeft.y + height is the lower edge
    // and the corners go bottom-left, bottom-right, top-right, top-left.
    const auto at = [&](float x, float y) { return where.origin + where.right * x + where.down * y; };
    const Vector2 corners[4] = {at(topLeft.x, topLeft.y + height), at(topLeft.x + width, topLeft.y + height),
                                at(topLeft.x + width, topLeft.y), at(topLeft.x, topLeft.y)};
    ctx.list.AddQuad(Texture::White().get(), corners, {0, 0, 1, 1}, color, ctx.key);
}

void Text::Draw(UiDrawContext& ctx) {
    const Color color = DrawColor(ctx.alpha);
    // Fully transparent text returns here, so its underline and caret are not drawn either.
    if (color.a <= 0 || !TextEngine::Available()) return;
    const TextLayout& layout = Layout(ctx.scaleFactor);
    const TextPlacement where = Placement(layout);
    TextEngine::Draw(ctx.list, layout, where, ctx.key, color.a);

    // The caret and underline need a height even when the layout reports none.
    const float lineHeight = layout.lineHeight > 0 ? layout.lineHeight : TextEngine::LineHeight(layout.fontSize, _font);
    if (_underlineEnd > _underlineStart) {
        for (const TextLine& line : layout.lines) {
            const int a = std::max(_underlineStart, line.byteStart), b = std::min(_underlineEnd, line.byteEnd);
            if (a >= b) continue;
            const Vector2 p0 = layout.CaretPosition(a), p1 = layout.CaretPosition(b);
            const float thickness = std::max(1.0f, ctx.scaleFactor * 1.5f);
            DrawBar(ctx, layout, where, {p0.x, line.top + lineHeight - thickness}, std::max(0.0f, p1.x - p0.x),
                    thickness, color);
        }
    }
    if (_caret >= 0) {
        Color c = _caretColor;
        // The caret has its own colour and takes only the context's alpha, not the text's tint.
        c.a *= ctx.alpha;
        DrawBar(ctx, layout, where, layout.CaretPosition(_caret), std::max(1.0f, _caretWidth * ctx.scaleFactor),
                lineHeight, c);
    }
}

// Measured at scale 1, in the rectangle's own units. The height of wrapping text depends on the
// present width, so the width must be settled before the height is asked for.
float Text::PreferredSize(int axis) const {
    const TextStyle style = Style(1);
    if (axis == 0) return TextEngine::Measure(_text, style, 0).x;
    const float width = _horizontalOverflow == Overflow::Wrap ? Rect().Size().x : 0;
    return TextEngine::Measure(_text, style, width).y;
}

void Text::Handlers(HandlerList& h) { h.Add("SetText", this, &Text::SetTextHandler); }

const void* Text::BatchKey() const {
    // Only the address matters: it is the same for every Text, so they all return an equal key.
    static const char kGlyphs = 0;
    return &kGlyphs;
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", _text);
    v("fontSize", _fontSize);
    v("alignment", _alignment);
    v("richText", _richText);
    v("horizontalOverflow", _horizontalOverflow);
    v("bestFit", _bestFit);
    v("minSize", _minSize);
    v("maxSize", _maxSize);
    v("upperCase", _upperCase);
    v("lineSpacing", _lineSpacing);
    v("font", _font);
}

}  // namespace rt
