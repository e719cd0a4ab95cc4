// The Gallery scene's "Canvas": its widgets load from the scene file and answer the pointer.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rt::test {
namespace {

class GalleryCanvas : public UiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Window::OpenHeadless(1520, 720));
        // The scene is loaded once the window exists, and a frame is run before any test reads a
        // rectangle or clicks.
        ASSERT_TRUE(engine.LoadSceneNow("Gallery"));
        Frame();
    }
    // The path must name an existing object that has a RectTransform, as both lookups are used
    // directly.
    static Vector2 Centre(const std::string& path) {
        return GameObject::Find(path)->GetComponent<RectTransform>()->ScreenRect().center();
    }
};

TEST_F(GalleryCanvas, WidgetsAnswerThePointer) {
    Text* status = GameObject::Find("Canvas/Status")->GetComponent<Text>();
    ASSERT_NE(status, nullptr);
    const std::string before = status->GetText();

    Click(Centre("Canvas/Left/Locked"));
    EXPECT_EQ(status->GetText(), before) << "the locked button does nothing";
    Click(Centre("Canvas/Left/Start"));
    EXPECT_NE(status->GetText(), before) << "the start button's wired call set the status text";

    Slider* volume = GameObject::Find("Canvas/Left/Volume")->GetComponent<Slider>();
    const Rect track = GameObject::Find("Canvas/Left/Volume")->GetComponent<RectTransform>()->ScreenRect();
    // A single click, with no drag, has to move the value to the clicked spot, 30% along the
    // track. The exact 3 depends on how the scene sets up this slider, so a change there needs a
    // new number here.
    Click({track.x + track.width * 0.3f, track.center().y});
    EXPECT_EQ(volume->Value(), 3);

    InputField* name = GameObject::Find("Canvas/Left/Name")->GetComponent<InputField>();
    // The click comes first because typed text goes to the field that has the focus; the frame
    // after it lets the field take the text in.
    Click(Centre("Canvas/Left/Name"));
    Input::SimulateText("小明 Ming");
    Frame();
    EXPECT_EQ(name->GetText(), "小明 Ming");

    ScrollRect* list = GameObject::Find("Canvas/Right/List")->GetComponent<ScrollRect>();
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
    const Vector2 at = Centre("Canvas/Right/List");
    MouseTo(at);
    MouseButton(true);
    // Ten steps of 30 drag the content up by up to 300, which lowers the normalized position from
    // 1 at the top towards 0 at the end.
    for (int i = 1; i <= 10; ++i) MouseTo(at + Vector2{0, 30.0f * i});
    MouseButton(false);
    // Gives the glide after the release time to die down, so the bounds below are checked on a
    // list at rest.
    Frame(300);
    EXPECT_LT(list->VerticalNormalizedPosition(), 0.9f) << "the shop list scrolled down";
    EXPECT_GE(list->VerticalNormalizedPosition(), -1e-4);

    Renderer::Get().Screenshot();
    EXPECT_GT(Renderer::Get().LastStats().drawCalls, 0);
}

}  // namespace
}  // namespace rt::test
