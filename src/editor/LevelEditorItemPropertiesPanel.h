/*
 * Declares the selected item's panel, which edits the speed itself but only announces clone and
 * delete. Its owner subscribes to the two events and calls SetItem whenever another item is to be
 * edited.
 */
#pragma once
// The selected item's panel: a speed slider for items that move, clone and delete.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class BoxCollider;
class LevelItem;
class MyButton;
class Slider;
class Text;

class LevelEditorItemPropertiesPanel : public Component {
    RT_COMPONENT(LevelEditorItemPropertiesPanel)
public:
    void Fields(FieldVisitor& v) override {
        v("_slider", _slider);
        v("_sliderText", _sliderText);
        v("_cloneButton", _cloneButton);
        v("_deleteButton", _deleteButton);
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetItem(LevelItem& item);
    rt::Slider* Slider() const { return _slider.Get(); }

    Event<> OnCloneItemClicked;
    Event<> OnDeleteItemClicked;

private:
    void OnSliderChanged(float value);
    void RefreshLabel();

    Ref<rt::Slider> _slider;
    Ref<Text> _sliderText;
    Ref<MyButton> _cloneButton;
    Ref<MyButton> _deleteButton;
    BoxCollider* _collider = nullptr;
    // The item the slider writes to; both the slider handler and the label check it for null
    // before use.
    Ref<LevelItem> _item;
    // _slide is meaningful only while _sliderWired is true.
    EventHandle _clone, _delete, _slide;
    bool _sliderWired = false;
};

}  // namespace rt
