/*
 * Drives an input field and a slider through simulated pointer, keyboard and input-method events
 * and checks their values, displayed text and callbacks. The fixture makes a fresh canvas for each
 * test, and a click must focus a field before typed text reaches it. Input is simulated first and
 * takes effect in the frame that follows, so the checks come after Frame() or a helper that runs
 * one.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rt::test {
namespace {

class Widgets : public UiTest {
protected:
    void SetUp() override { canvas = MakeCanvas(); }
    InputField& MakeField(const std::string& name, Vector2 centre) {
        GameObject* box = MakeBox(canvas, name, centre, {400, 60});
        box->AddComponent<UiImage>();
        InputField& field = box->AddComponent<InputField>();
        // Child positions count from the box's bottom-left corner: {200, 30} is the middle of a
        // 400 x 60 box, and 380 x 50 leaves margins of 10 and 5.
        GameObject* label = MakeBox(box, "Text", {200, 30}, {380, 50});
        field.SetTextComponent(&label->AddComponent<Text>());
        GameObject* hint = MakeBox(box, "Placeholder", {200, 30}, {380, 50});
        Text& placeholder = hint->AddComponent<Text>();
        placeholder.SetText("名字");
        field.SetPlaceholder(&placeholder);
        return field;
    }
    GameObject* canvas = nullptr;
};

TEST_F(Widgets, InputFieldFiltersTypedTextAndCommitsCompositionsOnlyWhenDone) {
    InputField& field = MakeField("Name", {760, 500});
    std::vector<std::string> changes, ends;
    field.onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    // Returning 0 drops the character, so "ab-c! 7" comes out as "abc 7".
    field.onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c == '-' || c == '!' ? 0 : c;
    };

    Click({760, 500});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_TRUE(UiSystem::Get().TextInputActive());
    Input::SimulateText("ab-c! 7");
    Frame();
    EXPECT_EQ(field.GetText(), "abc 7");
    EXPECT_FALSE(field.Placeholder()->Enabled());

    // An input method composes: shown at the caret, not yet part of the text.
    changes.clear();
    Input::SimulateComposition("zhong", 5);
    Frame();
    EXPECT_EQ(field.GetText(), "abc 7");
    EXPECT_EQ(field.DisplayText(), "abc 7zhong");
    EXPECT_EQ(field.TextComponent()->GetText(), "abc 7zhong");
    EXPECT_TRUE(changes.empty());
    Input::SimulateKey(KeyCode::Backspace, true);  // belongs to the composition
    Frame();
    Input::SimulateKey(KeyCode::Backspace, false);
    // Had the key reached the committed text, the 7 would be gone.
    EXPECT_EQ(field.GetText(), "abc 7");

    // Both calls fall in one frame: the composition is emptied and the finished characters arrive
    // as ordinary text, which is when onValueChanged fires.
    Input::SimulateComposition("", 0);
    Input::SimulateText("中文");
    Frame();
    EXPECT_EQ(field.GetText(), "abc 7中文");
    EXPECT_EQ(field.Composition(), "");
    EXPECT_EQ(changes.back(), "abc 7中文");

    // Pressing elsewhere mid-composition ends the edit with the committed text only.
    Input::SimulateComposition("wen", 3);
    Frame();
    // The field covers y 470 to 530, so this press lands well outside it.
    Click({100, 100});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(field.GetText(), "abc 7中文");
    EXPECT_EQ(field.DisplayText(), "abc 7中文");
    // Comparing the whole list also proves that onEndEdit fired just once.
    EXPECT_EQ(ends, std::vector<std::string>{"abc 7中文"});
    EXPECT_FALSE(UiSystem::Get().TextInputActive());
}

TEST_F(Widgets, InputFieldContentTypeLimitAndEditingKeys) {
    InputField& field = MakeField("Number", {760, 300});
    field.SetContentType(InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(4);
    Click({760, 300});
    // The minus, 1, 2 and 3 fill the four places once the a is dropped, so the 4 finds no room.
    Input::SimulateText("-12a34");
    Frame();
    EXPECT_EQ(field.GetText(), "-123") << "letters dropped, and nothing past four characters";

    // Press and release get a frame each, so pressing the same key again counts as a new press.
    const auto press = [&](KeyCode k) {
        Input::SimulateKey(k, true);
        Frame();
        Input::SimulateKey(k, false);
        Frame();
    };
    press(KeyCode::Home);
    Input::SimulateText("5");  // nothing goes in front of the minus sign
    Frame();
    // The caret is still at the front after the refused 5, so Delete removes the minus sign.
    press(KeyCode::Delete);
    EXPECT_EQ(field.GetText(), "123");
    press(KeyCode::End);
    press(KeyCode::Backspace);
    EXPECT_EQ(field.GetText(), "12");
    press(KeyCode::Escape);
    EXPECT_EQ(field.GetText(), "") << "escape puts back the text the edit began with";
    EXPECT_FALSE(field.IsFocused());
    EXPECT_TRUE(field.Placeholder()->Enabled());
}

TEST_F(Widgets, SliderFollowsPressAndDragWithinItsRange) {
    GameObject* box = MakeBox(canvas, "Slider", {760, 200}, {400, 40});  // track from x 560 to 960
    box->AddComponent<UiImage>();
    Slider& slider = box->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill", box);
    RectTransform& fillRect = fill->AddComponent<RectTransform>();
    // The fill has no size of its own, so the widths checked below come from the slider.
    fillRect.SetSizeDelta({0, 0});
    fill->AddComponent<UiImage>();
    slider.SetFillRect(&fillRect);
    slider.SetMinValue(-10);
    slider.SetMaxValue(10);
    std::vector<float> values;
    // Added after the range is set, so the list holds only changes made by the pointer.
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });

    MouseTo({660, 200});  // a quarter along
    MouseButton(true);
    EXPECT_NEAR(slider.Value(), -5, 1e-3);
    // 340 of the 400 pixels along a range of 20 gives 17, and -10 + 17 = 7. The small change in y
    // has no effect.
    MouseTo({900, 205});
    EXPECT_NEAR(slider.Value(), 7, 1e-3) << "drags move it at once, no threshold";
    // The pointer is far outside the box, yet the held press keeps control and the value stops at
    // the maximum.
    MouseTo({1400, 200});
    EXPECT_EQ(slider.Value(), 10);
    MouseButton(false);
    EXPECT_NEAR(fillRect.ScreenRect().width, 400, 1e-3);
    // One entry each for -5, 7 and 10; the release adds none.
    EXPECT_EQ(values.size(), 3u);

    slider.SetWholeNumbers(true);
    slider.SetValue(3.7f);
    EXPECT_EQ(slider.Value(), 4);
    slider.SetValue(2.5f);
    EXPECT_EQ(slider.Value(), 2) << "halves round to even";
    // The value 2 lies 12 units above the minimum of -10, so the fill is 240 pixels wide.
    EXPECT_NEAR(fillRect.ScreenRect().width, 400 * 12.0f / 20, 1e-3);
}

}  // namespace
}  // namespace rt::test
