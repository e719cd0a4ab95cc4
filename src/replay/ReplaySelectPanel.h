#pragma once
// The row of saved replays, oldest first, one tile each.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Reflection.h"

namespace rt {

class RectTransform;
class ReplayScrollElement;

class ReplaySelectPanel : public Component {
    RT_COMPONENT(ReplaySelectPanel)
public:
    // Makes the tiles of App::ReplaysData again.
    void Init();
    void PerformElementClick(ReplayScrollElement& element) { ElementClick.Invoke(element); }
    // A deleted tile leaves the row.
    void Forget(ReplayScrollElement& element);

    const std::vector<ReplayScrollElement*>& Elements() const { return _elements; }
    Event<ReplayScrollElement&> ElementClick;

    void Fields(FieldVisitor& v) override;

private:
    std::vector<ReplayScrollElement*> _elements;
    Ref<ReplayScrollElement> _elementTemplate;
    Ref<RectTransform> _content;
};

}  // namespace rt
