#include "editor/LevelItemIcon.h"

#include "localization/Sl.h"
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
    if (Text* t = _nameText.Get()) t->SetText(ToUpperUtf8(Sl::GetValue(name)));
    if (UiImage* i = _image.Get()) i->SetSprite(std::move(sprite));
    if (MyButton* b = _button.Get(); b && !_wired) {
        _click = b->AddOnClickListener([this] { Press(); });
        _wired = true;
    }
}

void LevelItemIcon::Press() {
    if (!_name.empty()) OnClicked.Invoke(_name);
}

void LevelItemIcon::OnDestroy() {
    if (MyButton* b = _button.Get(); b && _wired) b->RemoveOnClickListeners(_click);
}

}  // namespace rt
