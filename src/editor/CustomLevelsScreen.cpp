/*
 * Turns a click on a level tile into a game: the tile's name is looked up in App's list, and the
 * level found there is handed to the main menu to load.
 */
#include "editor/CustomLevelsScreen.h"

#include "app/App.h"
#include "editor/CustomLevelScrollElement.h"
#include "editor/CustomLevelSelectPanel.h"
#include "platform/core/ComponentRegistry.h"
#include "ui/MainMenu.h"

namespace rt {

RT_REGISTER_COMPONENT(CustomLevelsScreen)

void CustomLevelsScreen::Fields(FieldVisitor& v) {
    BaseMenuScreen::Fields(v);
    v("_customeLevelSelectPanel", _customeLevelSelectPanel);
}

void CustomLevelsScreen::Start() {
    if (CustomLevelSelectPanel* panel = _customeLevelSelectPanel.Get()) {
        panel->Init();
        panel->ElementClick.Add(this, &CustomLevelsScreen::OnElementClick);
    }
}

void CustomLevelsScreen::OnDestroy() {
    // Unsubscribes so the panel never calls a screen that is gone.
    if (CustomLevelSelectPanel* panel = _customeLevelSelectPanel.Get()) panel->ElementClick.RemoveAll(this);
}

void CustomLevelsScreen::OnElementClick(ScrollElement& element) {
    auto* tile = dynamic_cast<CustomLevelScrollElement*>(&element);
    if (!tile || !tile->IsValid() || !MainMenu::Instance) return;
    // The tile gives only a name; when the list no longer holds it, the click does nothing.
    for (const CustomLevel& level : App::CustomLevels())
        if (level.Name == tile->LevelName()) {
            MainMenu::Instance->LoadCustomLevel(level);
            return;
        }
}

}  // namespace rt
