/*
 * Fills one icon of the item bar and reports its presses by item name. SetItemIcon sets the name,
 * label and picture and hooks up the button; Press then raises OnClicked with the stored name.
 */
#include "editor/LevelItemIcon.h"

#include <algorithm>

#include "localization/Sl.h"
#include "localization/SlLanguage.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextCase.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelItemIcon)

void LevelItemIcon::SetItemIcon(std::shared_ptr<Sprite> sprite, const std::string& name) {
    if (!sprite) return;
    _name = name;
    // Items the language table has no word for show their own name.
    const auto& keys = Sl::CurrentLanguage().GetKeys();
    const bool known = std::find(keys.begin(), keys.end(), name) != keys.end();
    if (Text* t = _nameText.Get()) t->SetText(ToUpperUtf8(known ? Sl::GetValue(name) : name));
    if (UiImage* i = _image.Get()) i->SetSprite(std::move(sprite));
    // Wired once only, so setting the icon again does not make one press count twice. The listener
    // reads _name when pressed and so follows the latest name.
    if (MyButton* b = _button.Get(); b && !_wired) {
        _click = b->AddOnClickListener([this] { Press(); });
        _wired = true;
    }
}

void LevelItemIcon::Press() {
    // Before an item has been set there is no name to report.
    if (!_name.empty()) OnClicked.Invoke(_name);
}

void LevelItemIcon::OnDestroy() {
    if (MyButton* b = _button.Get(); b && _wired) b->RemoveOnClickListeners(_click);
}

}  // namespace rt
