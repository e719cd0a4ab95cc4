/*
 * Opens the shop window of a loaded game and checks what its tiles offer. One test goes through
 * the window as a whole, from listing the characters to swapping the doll by pressing a tile. The
 * other takes a single tile and calls its Init with each combination of bought, affordable and
 * unlocked. Both let frames pass after showing the window, since its state changes over time.
 */
#include "gameplay/PlayScene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ragdoll/Doll.h"
#include "ui/ScrollElement.h"
#include "ui/ShopWindow.h"

namespace rt::test {
namespace {

class Shop : public PlayScene {
protected:
    void Settle() { Frames(60); }
};

TEST_F(Shop, ListsTheCatalogUnlockedAndSwapsTheCharacter) {
    Game& game = Load();
    ShopWindow& window = *game.ShopWindow();
    window.Show(WindowType::Doll, {100, 100});
    window.Hide();
    EXPECT_TRUE(window.IsVisible()) << "closing waits until the window has opened";
    Settle();
    int shown = 0;
    // Inactive elements are passed over, so the window may hold more tiles than there are dolls.
    for (ScrollElement* e : window.Elements())
        if (e->GetGameObject().ActiveSelf()) {
            ++shown;
            EXPECT_FALSE(e->IsLocked()) << e->Name();
        }
    EXPECT_EQ(shown, static_cast<int>(App::DollNames().size()));
    const std::string other = App::DollNames().back();
    // If the last doll were already in play, the swap below would prove nothing.
    ASSERT_NE(other, Game::DollName());
    // Relies on the tiles following the order of DollNames(), so the last name has index size - 1.
    ScrollElement& tile = *window.Elements()[App::DollNames().size() - 1];
    tile.Button()->Press();
    Settle();
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(Game::DollName(), other);
    ASSERT_NE(game.Doll(), nullptr);
    EXPECT_EQ(game.Doll()->Name(), other);
}

TEST_F(Shop, ATileIsLockedOnlyWhenNotBoughtAndNotUnlockedByItsOwner) {
    Game& game = Load();
    game.ShopWindow()->Show(WindowType::Props, {0, 0});
    Settle();
    ScrollElement& tile = *game.ShopWindow()->Elements()[0];
    GameObject& padlock = *tile.GetGameObject().FindChild("Lock/Padlock");
    // The price colour as the template tile lays it out.
    const Color laidOut =
        game.ShopWindow()->GetGameObject().FindChild("List/Content/Tile/Lock/Price")->GetComponent<Text>()->GetColor();
    // The first three fields go into Init, the other four are what the tile must then show.
    const struct {
        bool available, enough, unlocked;
        bool locked, pressable, pulses, green;
    } cases[] = {
        {false, true, false, true, true, true, true},      // affordable lock: pulses, green price
        {false, false, false, true, false, false, false},  // too dear: takes no presses
        {true, false, false, false, true, false, false},   // bought
        {false, false, true, false, true, false, false},   // the shop windows unlock every tile
    };
    // The same tile serves all cases, so each Init must also undo the one before. The second case,
    // for example, has to end the pulse and the green price that the first one started.
    for (const auto& c : cases) {
        tile.Init(nullptr, nullptr, "Saw", 500, c.available, c.enough, c.unlocked);
        EXPECT_EQ(tile.IsLocked(), c.locked);
        EXPECT_EQ(tile.Button()->IsInteractable(), c.pressable);
        EXPECT_EQ(Tweens::IsTweening(&padlock.GetTransform()), c.pulses);
        const Color price = tile.GetGameObject().FindChild("Lock/Price")->GetComponent<Text>()->GetColor();
        EXPECT_EQ(price == Color(0, 1, 0, 1), c.green);
        if (!c.green) {
            EXPECT_EQ(price, laidOut);
        }
        EXPECT_FALSE(tile.GetGameObject().FindChild("Icon")->ActiveSelf()) << "no icon, no picture";
    }
}

}  // namespace
}  // namespace rt::test
