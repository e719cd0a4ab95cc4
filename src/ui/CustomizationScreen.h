#pragma once
// Backdrop colour, ground colour and backdrop silhouettes, previewed live on the menu's own
// background; the choices are kept in memory while the screen is up and saved when it hides.
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "ui/BaseMenuScreen.h"

namespace rt {

class Camera;
class ListField;
class UiImage;

class CustomizationScreen : public BaseMenuScreen {
    RT_COMPONENT(CustomizationScreen)
public:
    void Hide(float time) override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBackGroundChanged(int v);
    void OnGroundChanged(int v);
    void OnElementChanged(int v);
    void RefreshParallax();

    Ref<UiImage> _backGround;
    Ref<UiImage> _ground;
    Ref<GameObject> _parallax;
    Ref<ListField> _backGroundField;
    Ref<ListField> _groundField;
    Ref<ListField> _elementField;
    Ref<Camera> _camera;
    Ref<GameObject> _level;
    bool _listening = false;
};

}  // namespace rt
