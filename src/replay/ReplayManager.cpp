#include "replay/ReplayManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace rt {

void ReplayManager::AddEvent(const std::string& relativePath, const std::string& methodName, const std::string& parameter) {
    if (!_isRecording) {
        Log::Warning("Cant add " + relativePath + " method " + methodName + ". Record is not started");
        return;
    }
}

std::string ReplayManager::GetObjectPath(const GameObject& object) {
    std::string path = object.Name();
    const GameObject* go = object.Parent();
    if (!go) return path;
    while (go->Parent()) {
        path = go->Name() + "/" + path;
        go = go->Parent();
    }
    return path;
}

RT_REGISTER_COMPONENT(ReplayManager)

}  // namespace rt
