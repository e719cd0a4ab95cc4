/*
 * Shows the selected item's speed on a slider and passes the clone and delete presses on as
 * events, leaving the work to whoever listens. SetItem points the panel at an item and wires the
 * slider to it; from then on each slider change goes to the item, and the label is read back from
 * the item. Update fits the collider to the panel's width.
 */
#include "editor/LevelEditorItemPropertiesPanel.h"

#include "editor/LevelItem.h"
#include "localization/Sl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/MyButton.h"

namespace rt {

RT_REGISTER_COMPONENT(LevelEditorItemPropertiesPanel)

void LevelEditorItemPropertiesPanel::Awake() {
    _collider = GetComponent<BoxCollider>();
    if (MyButton* b = _cloneButton.Get()) _clone = b->AddOnClickListener([this] { OnCloneItemClicked.Invoke(); });
    if (MyButton* b = _deleteButton.Get()) _delete = b->AddOnClickListener([this] { OnDeleteItemClicked.Invoke(); });
}

void LevelEditorItemPropertiesPanel::OnDestroy() {
    if (MyButton* b = _cloneButton.Get()) b->RemoveOnClickListeners(_clone);
    if (MyButton* b = _deleteButton.Get()) b->RemoveOnClickListeners(_delete);
    if (rt::Slider* s = _slider.Get(); s && _sliderWired) s->onValueChanged.Remove(_slide);
}

void LevelEditorItemPropertiesPanel::SetItem(LevelItem& item) {
    rt::Slider* slider = _slider.Get();
    if (!slider) return;
    // The listener comes off before the range is touched, so that fitting the slider to the new
    // item cannot write a speed into an item. It also keeps one listener at most on the slider.
    if (_sliderWired) {
        slider->onValueChanged.Remove(_slide);
        _sliderWired = false;
    }
    _item = &item;
    // An item with no speed range has nothing to slide: the slider is hidden and left unwired,
    // which the cleared _sliderWired records.
    if (item.MaxSpeed() == 0) {
        slider->GetGameObject().SetActive(false);
        return;
    }
    slider->GetGameObject().SetActive(true);
    const auto max = static_cast<float>(item.MaxSpeed());
    // The range is symmetric because speed is signed: a maximum of 200 gives -200 to 200.
    slider->SetMinValue(-max);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(static_cast<float>(item.CurrentSpeed()));
    RefreshLabel();
    _slide = slider->onValueChanged.Add([this](float v) { OnSliderChanged(v); });
    _sliderWired = true;
}

void LevelEditorItemPropertiesPanel::OnSliderChanged(float value) {
    // The cast drops the fraction towards zero: 37.9 becomes 37 and -37.9 becomes -37.
    if (LevelItem* item = _item.Get()) item->SetCurrentSpeed(static_cast<int>(value));
    RefreshLabel();
}

void LevelEditorItemPropertiesPanel::RefreshLabel() {
    Text* label = _sliderText.Get();
    LevelItem* item = _item.Get();
    if (label && item) label->SetText(Sl::GetValue("SPEED:") + " " + std::to_string(item->CurrentSpeed()));
}

void LevelEditorItemPropertiesPanel::Update() {
    // The collider keeps presses on the panel from reaching the level behind it.
    if (!_collider) return;
    const float width = RectTransform::Of(GetGameObject()).Size().x;
    const Vector3 size = _collider->Size();
    _collider->SetSize({width, size.y, size.z});
    const Vector3 c = _collider->Center();
    // Puts the box to the left of the panel's origin: a width of 400 gives a centre of -200, so
    // the box spans -400 to 0.
    _collider->SetCenter({-width / 2, c.y, c.z});
}

}  // namespace rt
