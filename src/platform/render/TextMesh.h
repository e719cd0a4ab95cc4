#pragma once
// Text in the world (score popups, labels on level items): drawn by cameras like a sprite, at
// the object's transform, rasterised at the size it appears on screen so it stays sharp.
#include <string>

#include "platform/render/Renderable.h"
#include "platform/render/TextEngine.h"

namespace rt {

class TextMesh : public Renderable {
    RT_COMPONENT(TextMesh)
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    // Font size in world units (one em).
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float s) { _characterSize = s; }
    HorizontalAlign Alignment() const { return _alignment; }
    void SetAlignment(HorizontalAlign a) { _alignment = a; }
    // The transform's position is this point of the text block.
    HorizontalAlign AnchorX() const { return _anchorX; }
    VerticalAlign AnchorY() const { return _anchorY; }
    void SetAnchor(HorizontalAlign x, VerticalAlign y) { _anchorX = x; _anchorY = y; }
    // Wrap width in world units; 0: no wrapping.
    float Width() const { return _width; }
    void SetWidth(float w) { _width = w; }

    void Submit(DrawContext& context) override;
    void Fields(FieldVisitor& v) override;

private:
    std::string _text;
    Color _color = Color::White();
    float _characterSize = 0.5f;
    HorizontalAlign _alignment = HorizontalAlign::Center;
    HorizontalAlign _anchorX = HorizontalAlign::Center;
    VerticalAlign _anchorY = VerticalAlign::Middle;
    float _width = 0;
    bool _richText = true;
    bool _upperCase = false;
    std::string _font;

    // The last layout and what it was made from; text rarely changes between frames.
    TextLayout _layout;
    std::string _layoutKey;
};

}  // namespace rt
