#pragma once
// The start of the program: the logo fades in while the application state, the stored replays
// and the custom levels are read, then the menu loads.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class SpriteRenderer;

class FirstScene : public Component {
    RT_COMPONENT(FirstScene)
public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    Routine Run();
    // The descriptions of stored replays and custom levels, into App; a bad file is logged and skipped.
    static void ReadStoredLists();

    Ref<SpriteRenderer> _logo;
    float _logoShowDelay = 0.5f;
    float _logoShowTime = 1;
    float _logoStandTime = 1;
};

}  // namespace rt
