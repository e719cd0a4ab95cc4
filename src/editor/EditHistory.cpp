/*
 * Keeps whole editor states in one list with a cursor on the current one. Undo and redo only move
 * the cursor, so a returned pointer holds until the next Commit or Reset.
 */
#include "editor/EditHistory.h"

namespace rt {

namespace {
// Enough for a long session; the oldest steps go first.
constexpr size_t MAX_STATES = 200;
}  // namespace

void EditHistory::Reset(EditState state) {
    _states.assign(1, std::move(state));
    _cursor = 0;
}

bool EditHistory::Commit(EditState state) {
    if (state == _states[_cursor]) return false;
    // With five states and the cursor at 2, three stay and the new one becomes index 3.
    _states.resize(_cursor + 1);
    _states.push_back(std::move(state));
    if (_states.size() > MAX_STATES) _states.erase(_states.begin());
    _cursor = _states.size() - 1;
    return true;
}

const EditState* EditHistory::Undo() {
    if (!CanUndo()) return nullptr;
    return &_states[--_cursor];
}

const EditState* EditHistory::Redo() {
    if (!CanRedo()) return nullptr;
    return &_states[++_cursor];
}

}  // namespace rt
