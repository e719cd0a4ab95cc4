#pragma once
// The row of level tiles in catalog order, with the coming-soon tile always last.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"
#include "ui/IClickPerformable.h"

namespace rt {

class RectTransform;
class ScrollElement;

class LevelSelectPanel : public Component, public IClickPerformable {
    RT_COMPONENT(LevelSelectPanel)
public:
    void Init();
    // Destroys every tile but the coming-soon one (at the end of the frame).
    void DeleteP();
    void PerformElementClick(ScrollElement& element) override;

    const std::vector<ScrollElement*>& Elements() const { return _elements; }
    RectTransform* Content() const { return _content.Get(); }
    Event<ScrollElement&> ElementClick;

    void Fields(FieldVisitor& v) override;

private:
    std::vector<ScrollElement*> _elements;
    Ref<ScrollElement> _elementTemplate;
    Ref<RectTransform> _content;
    Ref<RectTransform> _comingSoon;
};

}  // namespace rt
