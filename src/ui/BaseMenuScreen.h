#pragma once
// One screen of the menu scene: fades itself in and out through the canvas group on its object.
// Fades run on unscaled time, so the menu's slowed background does not slow them.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class CanvasGroup;

class BaseMenuScreen : public Component {
    RT_COMPONENT(BaseMenuScreen)
public:
    // The shared backdrop and back button are shown while this screen is current.
    bool IsShowBackground() const { return _showBack; }

    virtual void Show(float time);
    virtual void Hide(float time);

    void Fields(FieldVisitor& v) override;

protected:
    CanvasGroup& Group();

private:
    CanvasGroup* _group = nullptr;
    bool _showBack = true;
};

}  // namespace rt
