#include "ui/Loading.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace rt {

RT_REGISTER_COMPONENT(Loading)

Loading* Loading::_instance = nullptr;

bool Loading::IsVisible() { return _instance && _instance->GetGameObject().ActiveInHierarchy(); }

void Loading::Fields(FieldVisitor& v) {
    v("_fadeTime", _fadeTime);
    v("_hideDelayTime", _hideDelayTime);
}

void Loading::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace rt
