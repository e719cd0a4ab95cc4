/*
 * Checks the dialog's life from request to closing: one at a time, each action once and in a fixed
 * order, captions with fallbacks, and filtered input. Show fills the box at once, so texts can be
 * read before any frame has run, while opening and closing need Settle. The box counts as showing
 * until its closing animation ends, and requests made before then are dropped. A separate table
 * test covers CorrectName, whose rule of letters, digits and spaces is the one the input field
 * follows.
 */
#include <gtest/gtest.h>

#include "app/CorrectName.h"
#include "platform/core/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"
#include "ui/MessageBox.h"

namespace rt::test {
namespace {

class MessageBoxes : public UiTest {
protected:
    void SetUp() override { Time::SetTimeScale(0); }  // dialogs run on unscaled time
    void TearDown() override { Time::SetTimeScale(1); }
    // Long enough for any open or close animation.
    void Settle() { Frame(45); }
    static MessageBox& Box() { return *MessageBox::Instance(); }
    static GameObject& Part(const char* path) { return *Box().GetGameObject().FindChild(path); }
    static std::string TextOf(const char* path) { return Part(path).GetComponentInChildren<Text>(true)->GetText(); }
    // Goes through a simulated click at the part's place on screen, so the part must have finished
    // moving; PressOk and PressCancel skip the pointer.
    void ClickPart(const char* path) {
        Click(RectTransform::Of(Part(path)).ScreenRect().center());
    }
};

TEST_F(MessageBoxes, ASecondRequestWhileOneIsUpIsDropped) {
    std::vector<std::string> ran;
    MessageBox::Show("第一", MessageBoxConfig().SetOkAction([&](const std::string&) { ran.push_back("first"); }));
    // Both the text and the action of this request are lost: it is not queued for when the first
    // box closes.
    MessageBox::Show("second", MessageBoxConfig().SetOkAction([&](const std::string&) { ran.push_back("second"); }));
    ASSERT_NE(MessageBox::Instance(), nullptr);
    EXPECT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(TextOf("Window/Text"), "第一");
    Settle();
    ClickPart("Window/Buttons/Ok");
    EXPECT_TRUE(MessageBox::IsShowing()) << "still on screen while it closes";
    Settle();
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(MessageBoxes, PressingOkTwiceRunsItsActionOnce) {
    int oks = 0;
    MessageBox::Show("?", MessageBoxConfig().SetOkAction([&](const std::string&) { ++oks; }));
    Settle();
    Box().PressOk();
    // No frame runs between the two presses, so the second one meets a box that is already
    // closing.
    Box().PressOk();
    Settle();
    EXPECT_EQ(oks, 1);
}

TEST_F(MessageBoxes, CaptionsFallBackToTheTemplate) {
    MessageBox::Show("a", MessageBoxConfig().SetCancelButton(true).SetAdditionalButton(true));
    EXPECT_EQ(TextOf("Window/Buttons/Ok"), "确定");
    EXPECT_EQ(TextOf("Window/Buttons/Cancel"), "取消");
    // The additional button has no default caption, so it is shown with an empty one.
    EXPECT_EQ(TextOf("Window/Buttons/Additional"), "");
    EXPECT_TRUE(Part("Window/Buttons/Cancel").ActiveSelf());
    EXPECT_FALSE(Part("Window/Input").ActiveSelf());
    Settle();
    Box().PressCancel();
    Settle();
    // An empty cancel caption counts as not given and falls back like a missing one.
    MessageBox::Show("b", MessageBoxConfig().SetOkButtonText("Buy").SetCancelButton(true).SetCancelButtonText(""));
    EXPECT_EQ(TextOf("Window/Buttons/Ok"), "Buy");
    EXPECT_EQ(TextOf("Window/Buttons/Cancel"), "取消");
    EXPECT_FALSE(Part("Window/Buttons/Additional").ActiveSelf());
}

TEST_F(MessageBoxes, TheInputKeepsLettersDigitsAndSpaces) {
    // A marker that tells an action that never ran from one that received an empty text.
    std::string got = "(none)";
    MessageBox::Show("name?", MessageBoxConfig().SetInputField(true).SetOkAction([&](const std::string& s) { got = s; }));
    Settle();
    ClickPart("Window/Input");
    Input::SimulateText("My run-1!");
    Frame();
    // Typed text is added to what is there: "My run-1!" leaves "My run1", and this part then adds
    // its leading space, the two Chinese characters and "ok".
    Input::SimulateText(" 第二 ok");
    Frame();
    InputField& input = *Part("Window/Input").GetComponent<InputField>();
    EXPECT_EQ(input.GetText(), "My run1 第二 ok");
    Box().PressOk();
    // Checked without a frame in between, because the OK action runs within the press and not
    // after the closing animation.
    EXPECT_EQ(got, "My run1 第二 ok");
}

TEST_F(MessageBoxes, ActionsSeeAnEmptyTextWithoutInputAndTheEndCanOpenTheNext) {
    std::vector<std::string> events;
    // Declared outside the chain because the last action captures it by reference and uses it
    // after the first Show has returned.
    MessageBoxConfig second;
    second.SetOnShowStartAction([&] { events.push_back("second shown"); });
    MessageBox::Show("one", MessageBoxConfig()
                                .SetCancelButton(true)
                                .SetOnShowEndAction([&] { events.push_back("opened"); })
                                .SetCancelAction([&](const std::string& s) { events.push_back("cancel[" + s + "]"); })
                                .SetOnHideStartAction([&](bool ok, const std::string&) {
                                    events.push_back(ok ? "hiding ok" : "hiding cancel");
                                    // The first box is only starting to close here, so this
                                    // request is dropped and "dropped" never becomes the text.
                                    MessageBox::Show("dropped");
                                })
                                .SetOnHideEndAction([&](bool, const std::string&) {
                                    events.push_back("gone");
                                    // By now the first box has finished closing, so a new request
                                    // is accepted even from inside its own callback.
                                    MessageBox::Show("two", second);
                                }));
    Settle();
    Box().PressCancel();
    Settle();
    // The hide start action comes before the cancel action, and the brackets are empty because a
    // box without an input field passes an empty text.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "hiding cancel", "cancel[]", "gone", "second shown"}));
    EXPECT_EQ(TextOf("Window/Text"), "two");
    EXPECT_TRUE(MessageBox::IsShowing());
}

TEST(CorrectName, KeepsLettersDigitsAndSpacesOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Letters count in any script, so Cyrillic and Chinese stay while full-width punctuation goes.
    // A tab is not a space and is removed, and so are an emoji and bytes that are not valid UTF-8.
    // Spaces are not trimmed, which is why " bad" keeps its first one.
    const Case cases[] = {{"My Level 2", "My Level 2"}, {"a-b!c?", "abc"}, {"开始游戏!", "开始游戏"},
                          {"Привет, мир", "Привет мир"}, {"../../etc/passwd", "etcpasswd"}, {"tab\there", "tabhere"},
                          {"", ""},  {"\xff\xfe bad", " bad"}, {"emoji😀x", "emojix"}, {"全角，标点。", "全角标点"}};
    for (const auto& c : cases) EXPECT_EQ(CorrectName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace rt::test
