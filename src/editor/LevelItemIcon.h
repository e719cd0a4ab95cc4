#pragma once
// One icon of the editor's item bar: the item's picture and name; a press asks for that item.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class MyButton;
class Sprite;
class Text;
class UiImage;

class LevelItemIcon : public Component {
    RT_COMPONENT(LevelItemIcon)
public:
    void Fields(FieldVisitor& v) override {
        v("_nameText", _nameText);
        v("_image", _image);
        v("_button", _button);
    }
    void OnDestroy() override;
    // Without a picture the icon stays blank and adds nothing.
    void SetItemIcon(std::shared_ptr<Sprite> sprite, const std::string& name);
    const std::string& Name() const { return _name; }
    // The press that adds the item (tests and keys use it too).
    void Press();
    Event<const std::string&> OnClicked;

private:
    Ref<Text> _nameText;
    Ref<UiImage> _image;
    Ref<MyButton> _button;
    std::string _name;
    EventHandle _click;
    bool _wired = false;
};

}  // namespace rt
