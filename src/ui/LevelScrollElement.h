#pragma once
// A level tile: hides its icon, texts and lock while it is scrolled off-screen, so a long row
// costs only the tiles in view.
#include "platform/core/Reflection.h"
#include "ui/ScrollElement.h"

namespace rt {

class LevelScrollElement : public ScrollElement {
    RT_COMPONENT(LevelScrollElement)
public:
    bool IsContentShown() const;

    void Fields(FieldVisitor& v) override;
    void Update() override;

private:
    Ref<GameObject> _content;
};

}  // namespace rt
