/*
 * Connects the panel of saved replays to the replay scene. A click on a tile leaves the tile's
 * data and a from-menu flag in App, then starts the scene load with a callback that reads the
 * replay itself into App. The panel reference may be unset, and each method that uses it checks
 * for that.
 */
#include "replay/ReplaysScreen.h"

#include "app/App.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "replay/ReplayManager.h"
#include "ui/Loading.h"
#include "replay/ReplayScrollElement.h"
#include "replay/ReplaySelectPanel.h"

namespace rt {

RT_REGISTER_COMPONENT(ReplaysScreen)

void ReplaysScreen::Fields(FieldVisitor& v) {
    BaseMenuScreen::Fields(v);
    v("_replaySelectPanel", _replaySelectPanel);
}

void ReplaysScreen::Start() {
    if (!_replaySelectPanel) return;
    _replaySelectPanel->Init();
    _replaySelectPanel->ElementClick.Add(this, &ReplaysScreen::OnElementClick);
}

void ReplaysScreen::Show(float time) {
    if (_replaySelectPanel) _replaySelectPanel->Init();
    BaseMenuScreen::Show(time);
}

void ReplaysScreen::OnDestroy() {
    // The panel's event holds this screen as a subscriber, so it is taken off before the screen
    // goes.
    if (_replaySelectPanel) _replaySelectPanel->ElementClick.RemoveAll(this);
}

void ReplaysScreen::OnElementClick(ReplayScrollElement& element) {
    App::ReplayFromMenu() = true;
    App::ReplayData() = std::make_shared<DismountData>(element.ReplayData());
    // The callback captures the name by value, so it needs neither the tile nor this screen when
    // it runs.
    const std::string name = element.ReplayName();
    Loading::Load("Replay", [name] {
        // A file gone or damaged since start-up opens an empty replay scene.
        auto replay = ReplayManager::LoadReplay(name);
        if (!replay) Log::Error("Replay " + name + " cannot be read: " + replay.Error());
        // A failed read stores null, which also replaces a replay left from an earlier visit.
        App::Replay() = replay ? replay.Value() : nullptr;
    });
}

}  // namespace rt
