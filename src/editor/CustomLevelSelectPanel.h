#pragma once
// The row of custom level tiles, newest first, with the new-level tile always last.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "ui/IClickPerformable.h"

namespace rt {

class CustomLevelScrollElement;
class MyButton;
class RectTransform;

class CustomLevelSelectPanel : public Component, public IClickPerformable {
    RT_COMPONENT(CustomLevelSelectPanel)
public:
    void Fields(FieldVisitor& v) override {
        v("_elementTemplate", _elementTemplate);
        v("_content", _content);
        v("_newCustomlevelButton", _newCustomlevelButton);
    }
    void OnDestroy() override;

    void Init();
    void PerformElementClick(ScrollElement& element) override;
    void NewNameDialog();
    // The automatic name of the next new level, counting up past stored names.
    static std::string NextLevelName();
    // Tiles still in the row, in row order.
    std::vector<CustomLevelScrollElement*> Tiles() const;

    Event<ScrollElement&> ElementClick;

private:
    Ref<CustomLevelScrollElement> _elementTemplate;
    Ref<RectTransform> _content;
    Ref<MyButton> _newCustomlevelButton;
    EventHandle _newHandle;
    bool _wired = false;
};

}  // namespace rt
