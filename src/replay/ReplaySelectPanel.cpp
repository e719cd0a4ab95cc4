/*
 * Builds the row of replay tiles from the list in App and keeps raw pointers to them. Init can be
 * repeated: it destroys the old tiles before making new ones, and a tile that deletes itself must
 * call Forget first.
 */
#include "replay/ReplaySelectPanel.h"

#include <algorithm>

#include "app/App.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "replay/ReplayScrollElement.h"

namespace rt {

RT_REGISTER_COMPONENT(ReplaySelectPanel)

void ReplaySelectPanel::Fields(FieldVisitor& v) {
    v("_elementTemplate", _elementTemplate);
    v("_content", _content);
}

void ReplaySelectPanel::Init() {
    if (!_content || !_elementTemplate) return;
    for (ReplayScrollElement* tile : _elements)
        if (tile) Destroy(&tile->GetGameObject());
    const auto& list = App::ReplaysData();
    // Sized up front so that tile i belongs to list entry i; a failed Instantiate leaves a null
    // there, which the clean-up loop above skips.
    _elements.assign(list.size(), nullptr);
    for (size_t i = 0; i < list.size(); ++i) {
        ReplayScrollElement* tile = Instantiate(*_elementTemplate, &_content->GetGameObject());
        if (!tile) continue;
        tile->GetGameObject().SetName(list[i].first);
        // Activated explicitly, so the template itself can stay inactive.
        tile->GetGameObject().SetActive(true);
        tile->GetTransform().SetLocalScale({1, 1, 1});
        _elements[i] = tile;
        tile->Init(this, list[i].first, list[i].second);
    }
}

// Only drops the pointer; destroying the tile is left to the caller.
void ReplaySelectPanel::Forget(ReplayScrollElement& element) { std::erase(_elements, &element); }

}  // namespace rt
