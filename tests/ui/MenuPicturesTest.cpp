// Every menu screen drawn headless, as a player sees it; the pictures go to $RAGTUMBLE_TEST_SHOTS.
#include "platform/render/Image.h"
#include "platform/services/RewardedVideoCard.h"
#include "ui/CustomizationScreen.h"
#include "ui/LevelsScreen.h"
#include "ui/StatisticsScreen.h"
#include "MenuScene.h"

namespace rt::test {
namespace {

class MenuPictures : public MenuScene {
protected:
    // Mean brightness of the screen's middle band, where the background ride shows.
    static float Brightness() {
        // Reads the frame rendered last, so the caller must run frames after a change before
        // measuring.
        const Image shot = Renderer::Get().Screenshot();
        double sum = 0;
        int n = 0;
        // Every seventh pixel in both directions is enough for a mean. With a height of 720 the
        // rows run from 240 to 478.
        for (int y = shot.Height() / 3; y < 2 * shot.Height() / 3; y += 7)
            for (int x = 0; x < shot.Width(); x += 7) {
                const Color c = shot.GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3;
                ++n;
            }
        return static_cast<float>(sum / n);
    }
};

TEST_F(MenuPictures, EachScreenOverTheDimmedRide) {
    MenuScreensManager& m = Load();
    Seconds(1);
    Shot("menu-main");
    // The undimmed reference, measured on the main screen before another one brings in the
    // backdrop.
    const float open = Brightness();
    for (const char* screen : {"LevelsScreen", "CustomizationScreen", "StatisticsScreen"}) {
        SCOPED_TRACE(screen);
        m.Show(screen);
        // 48 frames, past the half-second fade, so the picture and the brightness show the
        // finished screen.
        Seconds(0.8f);
        Shot(std::string("menu-") + screen);
        EXPECT_LT(Brightness(), open * 0.6f) << "the backdrop dims the ride behind the screen";
    }
    // The loop ends on the statistics screen, and the free coins button pressed next belongs to
    // the levels screen.
    m.Show<LevelsScreen>();
    Seconds(0.8f);
    Press("Canvas/Screens/Levels/FreeCoins");
    Seconds(0.5f);
    Shot("menu-free-coins");
    Press("FreeCoins/Window/Watch");
    Seconds(1.2f);
    Shot("menu-reward-card");
    EXPECT_NE(RewardedVideoCard::Current(), nullptr);
}

}  // namespace
}  // namespace rt::test
