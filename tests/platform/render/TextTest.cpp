// Text: colour markup, upper-casing, line breaking, alignment, best fit and drawing.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/RichText.h"
#include "platform/render/TextCase.h"
#include "platform/render/TextEngine.h"
#include "platform/render/Window.h"
#include "RenderTestUtil.h"

namespace rt {
namespace {

// These match the #ffd23f and #ff0000 tags used in the markup cases below.
const Color kGold = Color::FromBytes(0xff, 0xd2, 0x3f);
const Color kRed = Color::FromBytes(0xff, 0x00, 0x00);

TEST(RichText, ParsesColourTagsAndKeepsEverythingElse) {
    // A run holds its text, whether a tag coloured it, and that colour. Eight hex digits add
    // alpha, so 80 gives 128 / 255. Tags nest, and a closing tag brings back the outer colour.
    // Bold tags, a stray closing tag, a named colour and an opening tag without its bracket stay
    // as literal text. An unclosed tag colours to the end, empty runs vanish, and neighbours of
    // equal colour merge, as "a" and "b" become "ab".
    const struct {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"", {}},
        {"plain", {{"plain", false, {}}}},
        {"a<color=#ffd23f>b</color>c", {{"a", false, {}}, {"b", true, kGold}, {"c", false, {}}}},
        {"<color=#FF000080>half</color>", {{"half", true, {1, 0, 0, 128 / 255.0f}}}},
        {"<color=#ff0000>r<color=#ffd23f>g</color>r</color>", {{"r", true, kRed}, {"g", true, kGold}, {"r", true, kRed}}},
        {"<b>bold</b>", {{"<b>bold</b>", false, {}}}},
        {"x</color>y", {{"x</color>y", false, {}}}},
        {"<color=red>no</color>", {{"<color=red>no</color>", false, {}}}},
        {"<color=#ff0000>open", {{"open", true, kRed}}},
        {"1 < 2 <color=#ff0000", {{"1 < 2 <color=#ff0000", false, {}}}},
        {"<color=#ff0000></color>", {}},
        {"<color=#ff0000>a</color><color=#ff0000>b</color>", {{"ab", true, kRed}}},
        {"开始<color=#ffd23f>游戏</color>", {{"开始", false, {}}, {"游戏", true, kGold}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseColorMarkup(c.text), c.runs) << c.text;
}

TEST(TextCase, UpperCasesLettersAndLeavesTheRest) {
    // ß stays one letter rather than growing to SS, and both Greek small sigmas map to the same
    // capital. The broken-bytes literals are split after \xff because a hex escape would otherwise
    // swallow the letters a and b as further digits.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"start game 3!", "START GAME 3!"},
        {"café crème", "CAFÉ CRÈME"},
        {"straße", "STRAßE"},
        {"ÿ ł ő", "Ÿ Ł Ő"},
        {"開始 开始游戏", "開始 开始游戏"},
        {"level 水平 2", "LEVEL 水平 2"},
        {"привет ёж", "ПРИВЕТ ЁЖ"},
        {"αβγ ς ά", "ΑΒΓ Σ Ά"},
        {"\xff" "ab\xe4", "\xff" "AB\xe4"},  // broken bytes are kept
    };
    for (const auto& c : cases) EXPECT_EQ(ToUpperUtf8(c.in), c.out) << c.in;
}

// The test framework builds a new fixture for each test, so changes a test makes to style do not
// reach the next one.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp makes the framework skip the test body, so no layout is
        // tried without a window or a usable text engine.
        ASSERT_TRUE(Window::OpenHeadless(1280, 720));
        ASSERT_TRUE(TextEngine::Available());
        style.fontSize = 20;
    }
    TextStyle style;
};

TEST_F(TextLayoutTest, LineBreaksAndWordWrapWithinTheWidth) {
    const float oneLine = TextEngine::Measure("alpha beta gamma", style).x;
    const float word = TextEngine::Measure("alpha beta", style).x;
    // The box is one pixel wider than "alpha beta", so rounding cannot push "beta" down while
    // "gamma" still has no room.
    TextLayout l = TextEngine::Layout("alpha beta gamma", style, {word + 1, 0});
    ASSERT_EQ(l.lines.size(), 2u);
    // A line stores byte offsets into shownText, end exclusive. The expected text starts at the g,
    // so the space at the break does not belong to the second line.
    EXPECT_EQ(l.shownText.substr(l.lines[1].byteStart, l.lines[1].byteEnd - l.lines[1].byteStart), "gamma");
    EXPECT_LE(l.textSize.x, word + 1);
    EXPECT_NEAR(l.lines[1].top - l.lines[0].top, l.lineHeight, 1e-4f);
    // Without wrapping it stays on one line and overflows the box.
    style.wrap = false;
    l = TextEngine::Layout("alpha beta gamma", style, {word + 1, 0});
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.textSize.x, oneLine, 0.5f);
    EXPECT_TRUE(l.overflows);
    // Line breaks always break.
    l = TextEngine::Layout("a\nb\n\nc", style, {0, 0});
    EXPECT_EQ(l.lines.size(), 4u);
    // A word longer than the width is cut between letters.
    style.wrap = true;
    l = TextEngine::Layout("abcdefghijklmnop", style, {40, 0});
    EXPECT_GT(l.lines.size(), 2u);
    // The extra half pixel leaves room for rounding in the measured line widths.
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, 40.5f);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforeClosingMarks) {
    const float ch = TextEngine::Measure("开", style).x;
    // Two and a half characters of width hold two characters but not three, so the four split
    // evenly.
    TextLayout l = TextEngine::Layout("开始游戏", style, {ch * 2.5f, 0});
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.shownText.substr(l.lines[1].byteStart), "游戏");
    l = TextEngine::Layout("开始，游戏", style, {ch * 2.5f, 0});
    ASSERT_GE(l.lines.size(), 2u);
    // A break after the second character would put the comma at the start of the next line, which
    // is not allowed. The comma takes three bytes in UTF-8, hence the substring length of 3. Where
    // the break goes instead is left open, so the line count is only checked from below.
    EXPECT_NE(l.shownText.substr(l.lines[1].byteStart, 3), "，");
}

TEST_F(TextLayoutTest, AlignsInTheBox) {
    const Vector2 box{300, 100};
    const float w = TextEngine::Measure("Hi", style).x;
    const float h = TextEngine::Measure("Hi", style).y;
    // The expected offsets come from the free space in the box: none of it before the text, half
    // of it, or all of it. If the text were 20 wide, the left edge would be at 0, 140 or 280.
    const struct {
        HorizontalAlign ha;
        VerticalAlign va;
        float left, top;
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, (300 - w) / 2, (100 - h) / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 300 - w, 100 - h},
    };
    for (const auto& c : cases) {
        style.horizontal = c.ha;
        style.vertical = c.va;
        const TextLayout l = TextEngine::Layout("Hi", style, box);
        ASSERT_EQ(l.lines.size(), 1u);
        // Just over half a pixel of tolerance accepts a position that was rounded to a whole
        // pixel.
        EXPECT_NEAR(l.lines[0].left, c.left, 0.51f);
        EXPECT_NEAR(l.lines[0].top, c.top, 0.51f);
    }
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    style.bestFit = true;
    style.minFontSize = 8;
    style.maxFontSize = 60;
    const Vector2 box{200, 40};
    const TextLayout l = TextEngine::Layout("Best fit text", style, box);
    EXPECT_FALSE(l.overflows);
    // Staying under the maximum shows that the box limited the size, without which the check one
    // size up would prove little.
    EXPECT_LT(l.fontSize, 60);
    EXPECT_GE(l.fontSize, 8);
    // The same text one size larger, with fitting turned off, has to overflow. Together with the
    // fit above, this shows that the chosen size is the largest that fits.
    TextStyle bigger = style;
    bigger.bestFit = false;
    bigger.fontSize = l.fontSize + 1;
    EXPECT_TRUE(TextEngine::Layout("Best fit text", bigger, box).overflows);
    // Short text in a big box takes the largest size.
    EXPECT_EQ(TextEngine::Layout("ok", style, {400, 200}).fontSize, 60);
    // Text that fits nowhere takes the smallest.
    EXPECT_EQ(TextEngine::Layout("far too long for this", style, {10, 5}).fontSize, 8);
}

TEST_F(TextLayoutTest, MarkupColoursGlyphsAndUpperCasingKeepsCaretsInStep) {
    style.color = {1, 1, 1, 0.5f};
    style.upperCase = true;
    const TextLayout l = TextEngine::Layout("ab<color=#ff0000>cd</color>", style, {0, 0});
    // The tags are gone from shownText, so the caret and byte positions below count within "ABCD"
    // and not within the source string with its markup.
    EXPECT_EQ(l.shownText, "ABCD");
    ASSERT_EQ(l.glyphs.size(), 4u);
    EXPECT_EQ(l.glyphs[0].color, (Color{1, 1, 1, 0.5f}));
    // The tag gives no alpha of its own, so the red letter still shows the style's alpha of 0.5.
    EXPECT_EQ(l.glyphs[3].color, (Color{1, 0, 0, 0.5f}));
    // Carets sit before each letter and after the last.
    EXPECT_EQ(l.CaretPosition(0).x, 0);
    EXPECT_LT(l.CaretPosition(1).x, l.CaretPosition(2).x);
    EXPECT_NEAR(l.CaretPosition(4).x, l.textSize.x, 0.5f);
    // One pixel to the right of caret 2 is still nearest to that caret, so the hit test has to
    // give back the index it started from.
    EXPECT_EQ(l.ByteAtPoint({l.CaretPosition(2).x + 1, 5}), 2);
    // Every glyph comes from the shared atlas pages: one texture for the line.
    for (const GlyphQuad& g : l.glyphs) EXPECT_EQ(g.texture, l.glyphs[0].texture);
}

TEST_F(TextLayoutTest, DrawnTextPutsPixelsInItsBoxInOneBatch) {
    Engine engine;
    engine.NewEmptyScene("T");
    const TextLayout l = TextEngine::Layout("开始游戏 Go", style, {0, 0});
    // The box is exactly as large as the measured text, so the pixel counts below also check the
    // measurement.
    const Rect box{100, 300, l.textSize.x, l.textSize.y};
    // The painter refers to l and box by reference, and both are still alive when the screenshot
    // runs it.
    Renderer::Get().AddOverlayPainter(0, [&](DrawList& list, RenderStats&) {
        TextEngine::Draw(list, l, TextPlacement::InRect(box), {});
    });
    const Image shot = Renderer::Get().Screenshot();  // no camera: black behind the text
    // Chinese and Latin glyphs in one string must not split the batch.
    EXPECT_EQ(Renderer::Get().LastStats().drawCalls, 1);
    // No colour was set on the style, so its default has to be white. Softened edge pixels fall
    // outside the tolerance, and the count therefore only needs to pass a modest floor.
    EXPECT_GT(CountNear(shot, box, Color::White(), 0.05f), 100);
    EXPECT_EQ(CountNear(shot, {0, 0, 1280, 300}, Color::Black(), 0.01f), 1280 * 300);
    // The strip starts two pixels right of the box to leave room for glyph edges. The box height
    // can be fractional, so the expected count rounds it up to whole pixel rows.
    EXPECT_EQ(CountNear(shot, {box.xMax() + 2, 300, 400, box.height}, Color::Black(), 0.01f),
              static_cast<int>(400 * std::ceil(box.height)));
}

}  // namespace
}  // namespace rt
