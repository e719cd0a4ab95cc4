/*
 * Drives small interface widgets on a bare test canvas, without loading a game scene. A fixture
 * builds one labelled button whose listeners write every pointer event into a list, and the tests
 * compare that list, or a call counter, with what the mouse did. The indicator is built from
 * template text and put on the same canvas. The scaler test stands apart: it makes its own engine
 * and only asks for computed values.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/core/TemplateLoader.h"
#include "platform/ui/UiTestKit.h"
#include "ui/CustomCanvasScalerMatch.h"
#include "ui/Indicator.h"
#include "ui/MyButton.h"

namespace rt::test {
namespace {

class Widgets : public UiTest {
protected:
    // Puts the button at (400, 300), where the tests click; (1000, 600) serves them as a point
    // outside it. The frame at the end runs before a test sends its first event.
    void SetUp() override {
        canvas = MakeCanvas();
        Button& b = MakeButton(canvas, "Start", {400, 300});
        GameObject* caption = GameObject::Create("Caption", &b.GetGameObject());
        caption->AddComponent<RectTransform>();
        caption->AddComponent<Text>().SetText("START");
        button = &b.GetGameObject().AddComponent<MyButton>();
        button->AddOnClickListener([this] { heard.push_back("click"); });
        button->AddOnUpListener([this] { heard.push_back("up"); });
        button->AddOnDownListener([this] { heard.push_back("down"); });
        button->AddOnEnterListener([this] { heard.push_back("enter"); });
        button->AddOnExitListener([this] { heard.push_back("exit"); });
        Frame();
    }
    GameObject* canvas = nullptr;
    MyButton* button = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Widgets, EveryPointerEventReachesItsOwnListeners) {
    MouseTo({400, 300});
    MouseButton(true);
    MouseButton(false);
    MouseTo({1000, 600});
    // The order matters as much as the content: up comes before click, and exit follows only when
    // the mouse moves away.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(button->GetText(), "START");
    button->SetText("GO");
    EXPECT_EQ(button->GetText(), "GO");
}

TEST_F(Widgets, ANonInteractableButtonCallsNothing) {
    button->SetIsEnabled(false);
    EXPECT_FALSE(button->IsEnabled());
    Click({400, 300});
    MouseTo({1000, 600});
    EXPECT_TRUE(heard.empty()) << "not even enter and exit";

    button->SetIsEnabled(true);
    // The button itself is enabled again at this point, so only the group on its parent canvas can
    // be what blocks the click.
    canvas->AddComponent<CanvasGroup>().SetInteractable(false);
    Click({400, 300});
    EXPECT_TRUE(heard.empty()) << "a switched-off group above counts too";
}

TEST_F(Widgets, ListenersAddedTwiceRunTwiceAndComeOffOneByOne) {
    // Drops the recording listeners from SetUp, leaving the counter as the only effect of a click.
    button->RemoveAllListeners();
    int calls = 0;
    const auto once = [&] { ++calls; };
    // The handle stands for one registration, not for the function. Both registrations run on the
    // first click, giving 2; with the first removed, the next click adds only 1 and gives 3.
    const EventHandle first = button->AddOnClickListener(once);
    button->AddOnClickListener(once);
    Click({400, 300});
    EXPECT_EQ(calls, 2);
    button->RemoveOnClickListeners(first);
    Click({400, 300});
    EXPECT_EQ(calls, 3);
    // A listener that changes the list while it is walked does no harm.
    button->AddOnClickListener([&] { button->RemoveOnClickAllListeners(); button->AddOnClickListener(once); });
    // The remaining listener raises the count from 3 to 4. The new one then empties the list and
    // adds the counter again, but that late addition must not run within the same click, or the
    // count would be 5.
    Click({400, 300});
    EXPECT_EQ(calls, 4);
    button->RemoveOnClickAllListeners();
    Click({400, 300});
    EXPECT_EQ(calls, 4);
}

TEST_F(Widgets, IndicatorShowsOnlyPositiveNumbers) {
    // "@Label" points the indicator at the text of the child with that name, so the template needs
    // both objects.
    const TemplateResult t = TemplateLoader::LoadText(R"({ "name": "Badge",
        "components": [ { "type": "RectTransform" }, { "type": "Indicator", "_text": "@Label" } ],
        "children": [ { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] })",
                                                      "Badge.json");
    ASSERT_NE(t.root, nullptr) << t.error;
    GameObject* badge = Instantiate(*t.root, canvas);
    Indicator& ind = *badge->GetComponent<Indicator>();
    const Text& text = *badge->FindChild("Label")->GetComponent<Text>();
    struct Case {
        int value;
        bool shown;
        const char* text;
    };
    for (const Case c : {Case{1, true, "1"}, Case{0, false, "0"}, Case{-3, false, "-3"}, Case{12, true, "12"}}) {
        ind.SetValue(c.value);
        // Zero and negative values hide the badge, yet the text is still updated: -3 leaves a
        // hidden badge reading "-3".
        EXPECT_EQ(badge->ActiveSelf(), c.shown) << c.value;
        EXPECT_EQ(text.GetText(), c.text);
    }
}

TEST(CanvasScalerMatch, FollowsTheScreenShape) {
    Engine engine;
    engine.NewEmptyScene("T");
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.3f);
    CustomCanvasScalerMatch& m = go->AddComponent<CustomCanvasScalerMatch>();
    struct Case {
        float aspect;
        float match;
    };
    // The second argument of MatchFor is the authored match. An aspect of about 2.11 (1520 by 720)
    // returns that 0.3 unchanged, the wider 2.4 gives 0.5, and 16:9 and 4:3 give 0.
    for (const Case c : {Case{16.0f / 9, 0}, Case{2.4f, 0.5f}, Case{1520.0f / 720, 0.3f}, Case{4.0f / 3, 0}}) {
        EXPECT_FLOAT_EQ(m.MatchFor(c.aspect, 0.3f), c.match) << c.aspect;
    }
}

}  // namespace
}  // namespace rt::test
