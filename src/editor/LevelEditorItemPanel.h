/*
 * Declares the item bar: the references it works with, the icons made so far and the state of its
 * slide. Icons are added one template at a time, and their clicks arrive at OnIconClicked by name.
 */
#pragma once
// The editor's item bar: one icon per item template, sliding out of the way on its button.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class LevelEditor;
class LevelItem;
class LevelItemIcon;
class MyButton;

class LevelEditorItemPanel : public Component {
    RT_COMPONENT(LevelEditorItemPanel)
public:
    void Fields(FieldVisitor& v) override {
        v("_itemsParent", _itemsParent);
        v("_item", _item);
        v("_levelEditor", _levelEditor);
        v("_showHideButton", _showHideButton);
    }
    void Start() override;
    void OnDestroy() override;

    void AddItemIcon(const LevelItem& levelItemTemplate);
    const std::vector<LevelItemIcon*>& Icons() const { return _levelItemsIcons; }
    bool IsShown() const { return _isShown; }
    void ToggleShown();

private:
    void OnIconClicked(const std::string& name);

    Ref<GameObject> _itemsParent;
    Ref<GameObject> _item;
    Ref<LevelEditor> _levelEditor;
    Ref<MyButton> _showHideButton;
    std::vector<LevelItemIcon*> _levelItemsIcons;
    // Changes as soon as a slide starts, so it tells where the bar is heading, not where it is.
    bool _isShown = true;
    // Set while the button's turn runs; ToggleShown returns at once meanwhile.
    bool _busy = false;
    // Stays 0 until Start measures the bar.
    float _width = 0;
    EventHandle _toggle;
};

}  // namespace rt
