#pragma once
// A label on a canvas, set with the render module's text engine (colour markup, wrap, best fit,
// CJK). Sizes are canvas units; the text is laid out at the canvas's pixel scale so it stays
// sharp, and only again when the text, its style or its box changes.
#include <string>

#include "platform/render/TextEngine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace rt {

class Text : public Graphic {
    RT_COMPONENT(Text)
public:
    enum class Overflow { Wrap = 0, Overflow = 1 };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool RichText() const { return _richText; }
    void SetRichText(bool on) { _richText = on; }
    Overflow HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(Overflow o) { _horizontalOverflow = o; }
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool on, float minSize = 10, float maxSize = 40);
    bool UpperCase() const { return _upperCase; }
    void SetUpperCase(bool on) { _upperCase = on; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    const std::string& Font() const { return _font; }
    void SetFont(std::string family) { _font = std::move(family); }

    // The style in canvas units, times `scale`.
    TextStyle Style(float scale = 1) const;
    // The layout at the canvas's pixel scale (cached), and where its box lies on the screen.
    const TextLayout& Layout(float scaleFactor);
    TextPlacement Placement(const TextLayout& layout) const;

    // A caret drawn after the text (input fields): before the shown-text byte, or hidden at -1;
    // an underline below the bytes [underlineStart, underlineEnd) marks an IME composition.
    void SetCaret(int byteOffset, Color color, float width = 2);
    void SetUnderline(int startByte, int endByte);

    void Draw(UiDrawContext& context) override;
    float PreferredSize(int axis) const override;
    // Glyph pages: every text is one kind of texture for batching.
    const void* BatchKey() const override;
    void Fields(FieldVisitor& v) override;
    // "SetText" (with the text), so templates can wire a button to a label.
    void Handlers(HandlerList& h) override;

private:
    void SetTextHandler(const std::string& text) { _text = text; }
    void DrawBar(UiDrawContext& ctx, const TextLayout& layout, const TextPlacement& where, Vector2 boxTopLeft,
                 float width, float height, Color color) const;

    std::string _text;
    float _fontSize = 32;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
    Overflow _horizontalOverflow = Overflow::Wrap;
    bool _bestFit = false;
    float _minSize = 10;
    float _maxSize = 40;
    bool _upperCase = false;
    float _lineSpacing = 1;
    std::string _font;

    int _caret = -1;
    Color _caretColor = Color::Black();
    float _caretWidth = 2;
    int _underlineStart = 0;
    int _underlineEnd = 0;

    // Cache of the last layout.
    TextLayout _layout;
    std::string _layoutText;
    TextStyle _layoutStyle;
    Vector2 _layoutBox{-1, -1};
    bool _hasLayout = false;
};

}  // namespace rt
