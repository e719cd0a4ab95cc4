#pragma once
// Records a run as value curves and named events, and plays replays back.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class GameObject;

class ReplayManager : public Component {
    RT_COMPONENT(ReplayManager)
public:
    virtual bool IsRecording() const { return _isRecording; }
    // Records the named handler call on the object at relativePath, at the current record time.
    virtual void AddEvent(const std::string& relativePath, const std::string& methodName, const std::string& parameter);
    // "/"-joined names from the top ancestor down, less the top one ("Level/Saw").
    static std::string GetObjectPath(const GameObject& object);

private:
    bool _isRecording = false;
};

}  // namespace rt
