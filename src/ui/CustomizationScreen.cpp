/*
 * Ties three numeric fields to the stored look of the game and to its preview. The fields count
 * from 1 while the stored choices and colour lists count from 0, so one is added or taken away at
 * each crossing. Awake sets the ranges and values, paints the preview and then subscribes; each
 * handler updates the preview and the choice in UserData, and Hide writes the choices out.
 */
#include "ui/CustomizationScreen.h"

#include "app/App.h"
#include "camera/ParallaxBackGenerator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "ui/ListField.h"

namespace rt {

RT_REGISTER_COMPONENT(CustomizationScreen)

void CustomizationScreen::Fields(FieldVisitor& v) {
    BaseMenuScreen::Fields(v);
    v("_backGround", _backGround);
    v("_ground", _ground);
    v("_parallax", _parallax);
    v("_backGroundField", _backGroundField);
    v("_groundField", _groundField);
    v("_elementField", _elementField);
    v("_camera", _camera);
    v("_level", _level);
}

void CustomizationScreen::Awake() {
    // It takes all three fields or nothing: with one missing, no handler is attached and
    // _listening stays false, so OnDestroy has nothing to undo.
    if (!_backGroundField || !_groundField || !_elementField) return;
    UserData& data = App::UserData();
    _backGroundField->SetMinValue(1);
    _backGroundField->SetMaxValue(static_cast<int>(App::BackGroundColors().size()));
    _groundField->SetMinValue(1);
    _groundField->SetMaxValue(static_cast<int>(App::GroundColors().size()));
    _elementField->SetMinValue(1);
    // At least 1, so the range does not turn upside down when there are no elements.
    _elementField->SetMaxValue(std::max(1, ParallaxBackGenerator::ElementCount()));
    // A stored colour of 2 appears as 3 in its field and is turned back into index 2 for the
    // lookup below.
    _backGroundField->SetValue(data.BackGroundColor.Value() + 1);
    _groundField->SetValue(data.GroundColor.Value() + 1);
    _elementField->SetValue(data.ParallaxElement.Value() + 1);
    if (_backGround) _backGround->SetColor(App::BackGroundColors()[_backGroundField->Value() - 1]);
    if (_ground) _ground->SetColor(App::GroundColors()[_groundField->Value() - 1]);
    // The backdrop must be painted by now, because the parallax tints are derived from its colour.
    RefreshParallax();
    // Subscribed last, so that filling in the stored values above does not run the handlers.
    _backGroundField->ValueChanged.Add(this, &CustomizationScreen::OnBackGroundChanged);
    _groundField->ValueChanged.Add(this, &CustomizationScreen::OnGroundChanged);
    _elementField->ValueChanged.Add(this, &CustomizationScreen::OnElementChanged);
    _listening = true;
}

void CustomizationScreen::OnDestroy() {
    if (!_listening) return;
    if (_backGroundField) _backGroundField->ValueChanged.RemoveAll(this);
    if (_groundField) _groundField->ValueChanged.RemoveAll(this);
    if (_elementField) _elementField->ValueChanged.RemoveAll(this);
}

void CustomizationScreen::OnBackGroundChanged(int v) {
    if (_backGround) _backGround->SetColor(App::BackGroundColors()[v - 1]);
    RefreshParallax();
    App::UserData().BackGroundColor.Set(v - 1);
    App::SetLevelColors(_camera.Get(), _level.Get());
}

void CustomizationScreen::OnGroundChanged(int v) {
    if (_ground) _ground->SetColor(App::GroundColors()[v - 1]);
    App::UserData().GroundColor.Set(v - 1);
    App::SetLevelColors(_camera.Get(), _level.Get());
}

void CustomizationScreen::OnElementChanged(int v) {
    // Stored before the refresh, since ChosenElement is not handed the new choice.
    App::UserData().ParallaxElement.Set(v - 1);
    RefreshParallax();
}

void CustomizationScreen::RefreshParallax() {
    if (!_parallax || !_backGround) return;
    const Color c = _backGround->GetColor();
    const auto picture = ParallaxBackGenerator::ChosenElement();
    int i = 0;
    for (const auto& child : _parallax->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* image = child->GetComponent<UiImage>();
        if (!image) continue;
        // The counter moves on only for active children with an image, so a skipped child leaves
        // no gap in the tints: the first three get 0.5, 0.75 and 1.0.
        image->SetColor(ParallaxBackGenerator::ElementColor(c, (i + 2) * 0.25f));
        if (picture) image->SetSprite(picture);
        ++i;
    }
}

void CustomizationScreen::Hide(float time) {
    UserData& data = App::UserData();
    data.BackGroundColor.Save();
    data.GroundColor.Save();
    data.ParallaxElement.Save();
    BaseMenuScreen::Hide(time);
}

}  // namespace rt
