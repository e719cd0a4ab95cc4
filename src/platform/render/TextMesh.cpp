#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"

namespace rt {

RT_REGISTER_COMPONENT(TextMesh)

void TextMesh::Submit(DrawContext& context) {
    if (_text.empty() || _color.a <= 0 || _characterSize <= 0) return;
    const Transform& t = GetTransform();
    const Vector3 pos = t.Position();
    const Vector3 ax = t.TransformPoint({1, 0, 0}) - pos, ay = t.TransformPoint({0, 1, 0}) - pos;
    float depth = 0;
    const Vector2 o = context.ToScreen(pos, &depth);
    // Rasterise at the size the text has on screen, so it is sharp at any zoom.
    const float emPixels = Vector2::Distance(o, context.ToScreen(pos + ay * _characterSize));
    if (emPixels < 2 || emPixels > 1024) return;
    const int px = static_cast<int>(std::lround(emPixels));
    const float unitsPerPx = _characterSize / px;  // world units per layout pixel
    const float wrapPx = _width > 0 ? _width / unitsPerPx : 0;

    std::string key = std::to_string(px) + '|' + std::to_string(std::lround(wrapPx)) + '|' + static_cast<char>('0' + static_cast<int>(_alignment)) +
                      (_richText ? 'r' : '-') + (_upperCase ? 'u' : '-') + _font + '|' + _text;
    if (key != _layoutKey) {
        TextStyle style;
        style.fontSize = static_cast<float>(px);
        style.horizontal = _alignment;
        style.wrap = wrapPx > 0;
        style.richText = _richText;
        style.upperCase = _upperCase;
        style.font = _font;
        _layout = TextEngine::Layout(_text, style, {wrapPx, 0});
        _layoutKey = std::move(key);
    }
    Vector2 right = context.ToScreen(pos + ax * unitsPerPx) - o;
    Vector2 down = o - context.ToScreen(pos + ay * unitsPerPx);
    // Upright text is drawn one layout pixel per screen pixel (the size was rounded to whole
    // pixels already): glyphs stay crisp and the software path copies them without scaling.
    if (std::fabs(right.y) < 1e-3f && std::fabs(down.x) < 1e-3f && right.x > 0 && down.y < 0) {
        right = {1, 0};
        down = {0, -1};
    }
    const float blockW = wrapPx > 0 ? wrapPx : _layout.textSize.x, blockH = _layout.textSize.y;
    const float ox = _anchorX == HorizontalAlign::Center ? -blockW * 0.5f : _anchorX == HorizontalAlign::Right ? -blockW : 0.0f;
    const float oy = _anchorY == VerticalAlign::Middle ? -blockH * 0.5f : _anchorY == VerticalAlign::Bottom ? -blockH : 0.0f;
    const TextPlacement where{o + right * ox + down * oy, right, down};
    // The layout's colour is white; the component's colour tints every glyph.
    TextEngine::Draw(context.list, _layout, where, {_sortingLayer, _sortingOrder, depth}, _color);
}

void TextMesh::Fields(FieldVisitor& v) {
    v("m_Text", _text);
    v("m_Color", _color);
    v("m_CharacterSize", _characterSize);
    v("m_Alignment", _alignment);
    v("m_AnchorX", _anchorX);
    v("m_AnchorY", _anchorY);
    v("m_Width", _width);
    v("m_RichText", _richText);
    v("m_UpperCase", _upperCase);
    v("m_Font", _font);
    v("m_SortingLayer", _sortingLayer);
    v("m_SortingOrder", _sortingOrder);
}

}  // namespace rt
