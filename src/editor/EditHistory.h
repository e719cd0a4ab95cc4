#pragma once
// Undo and redo of the editor: whole states of the level (items and start zone) after each edit.
#include <cstddef>
#include <vector>

#include "persistence/model/CustomVector3.h"
#include "persistence/model/LevelItemInfo.h"

namespace rt {

struct EditState {
    std::vector<LevelItemInfo> items;
    CustomVector3 zone;
    bool operator==(const EditState&) const = default;
};

class EditHistory {
public:
    // The state the editor opened with; forgets everything before.
    void Reset(EditState state);
    // Records state as a new edit when it differs from the current one; drops the redo steps.
    bool Commit(EditState state);
    const EditState* Undo();
    const EditState* Redo();
    const EditState& Current() const { return _states[_cursor]; }
    bool CanUndo() const { return _cursor > 0; }
    bool CanRedo() const { return _cursor + 1 < _states.size(); }

private:
    std::vector<EditState> _states{EditState{}};
    size_t _cursor = 0;
};

}  // namespace rt
