/*
 * Opens message boxes over a plain grey scene, renders them headless and judges the result by
 * sampled pixels. Shoot waits for the opening animation and takes the screenshot; the helpers then
 * turn a part's screen rectangle into pixels to read. The checks compare colours by wide margins
 * instead of matching a stored picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiTestKit.h"
#include "ui/MessageBox.h"

namespace rt::test {
namespace {

// Renders a dialog as the player sees it; set RAGTUMBLE_SNAPSHOT_DIR to keep the pictures.
class MessageBoxPicture : public UiTest {
protected:
    // The light grey background, about 0.78 in each channel, is what makes the dimming measurable:
    // without a backdrop the corner would stay far above the 0.4 limit.
    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>().SetBackgroundColor(Color::FromBytes(200, 200, 200));
    }
    Image Shoot(const char* name) {
        // 45 frames are 0.75 s, so the dialog is fully open in the picture.
        Frame(45);
        Image shot = Renderer::Get().Screenshot();
        // Pictures are written only when the variable is set; the checks use the image in memory
        // either way.
        if (const char* dir = std::getenv("RAGTUMBLE_SNAPSHOT_DIR")) shot.SavePng(std::string(dir) + "/" + name + ".png");
        return shot;
    }
    // Pixel at a point of the screen given with y up.
    static Color At(const Image& img, Vector2 p) { return img.GetPixel(static_cast<int>(p.x), img.Height() - 1 - static_cast<int>(p.y)); }
    static Vector2 Centre(const char* path) {
        return RectTransform::Of(*MessageBox::Instance()->GetGameObject().FindChild(path)).ScreenRect().center();
    }
    // Dark pixels (text) inside a part's rectangle.
    static int DarkPixels(const Image& img, const char* path) {
        // The part must exist, as the result of FindChild is dereferenced directly. Its rectangle
        // is in screen units with y up, and At turns the rows over for the image.
        const Rect r = RectTransform::Of(*MessageBox::Instance()->GetGameObject().FindChild(path)).ScreenRect();
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
                if (At(img, {static_cast<float>(x), static_cast<float>(y)}).r < 0.4f) ++n;
        return n;
    }
};

TEST_F(MessageBoxPicture, ChineseQuestionWithOkAndCancel) {
    MessageBox::Show("要删除这个回放吗？", MessageBoxConfig().SetCancelButton(true));
    const Image shot = Shoot("messagebox-question");
    // Sampled 80 left of the centre, to read the button's face and not its caption.
    const Color ok = At(shot, Centre("Window/Buttons/Ok") + Vector2{-80, 0});
    const Color cancel = At(shot, Centre("Window/Buttons/Cancel") + Vector2{-80, 0});
    EXPECT_GT(ok.g, ok.r + 0.2f) << "OK is green";
    EXPECT_GT(cancel.r, cancel.g + 0.3f) << "cancel is red";
    EXPECT_GT(DarkPixels(shot, "Window/Text"), 400) << "the message is drawn";
    // With y up, this is the bottom left corner, well outside the window.
    const Color corner = At(shot, {5, 5});
    EXPECT_LT(corner.r, 0.4f) << "the backdrop dims the scene";
}

TEST_F(MessageBoxPicture, NameInput) {
    MessageBox::Show("输入回放名称", MessageBoxConfig().SetInputField(true).SetCancelButton(true));
    const Image shot = Shoot("messagebox-input");
    // Off the centre for the same reason as the buttons: the sample should meet the empty box, not
    // text.
    const Color field = At(shot, Centre("Window/Input") + Vector2{200, 0});
    EXPECT_GT(field.r, 0.95f);
    EXPECT_GT(field.b, 0.95f) << "the white input box";
}

}  // namespace
}  // namespace rt::test
