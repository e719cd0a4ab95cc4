// The recording side of the replay manager and its component hooks.
#include "replay/ReplayManager.h"

#include "platform/anim/Animation.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "replay/BaseReplayElement.h"

namespace rt {

RT_REGISTER_COMPONENT(ReplayManager)

ReplayManager::ReplayManager() = default;
ReplayManager::~ReplayManager() = default;

void ReplayManager::StartRecord(const CustomLevel* customLevel, int framerate, float startTime) {
    if (_isRecording) {
        Log::Warning("Record is already started");
        return;
    }
    _isRecording = true;
    _recordingReplay = std::make_shared<rt::Replay>();
    if (customLevel) {
        // A replay keeps the level's items, not its picture or its save time.
        rt::CustomLevel copy = *customLevel;
        // Cleared on the copy only, so the caller's level keeps its picture and time.
        copy.Image.reset();
        copy.Time = {};
        _recordingReplay->CustomLevel = std::move(copy);
    }
    _replayElements.clear();
    _recordingCurves.clear();
    for (BaseReplayElement* element : GetGameObject().GetComponentsInChildren<BaseReplayElement>(true)) {
        _replayElements.emplace_back(element);
        Prepare(*element);
    }
    Log::Info("START RECORD");
    // The game time at which record time 0 lies. At game time 12 with a startTime of 2 this is 10,
    // so RecordTime() begins at 2.
    _startTime = Time::GameTime() - startTime;
    _recordRoutine = StartRoutine(Record(framerate));
}

void ReplayManager::Prepare(BaseReplayElement& element) {
    element.PrepareToRecord();
    // The pointers are shared with the element: keys it adds later through AddKey show up here
    // without any copying.
    for (const auto& curve : element.GetCurves()) _recordingCurves.push_back(curve);
}

std::shared_ptr<rt::Replay> ReplayManager::StopRecord() {
    if (!_isRecording) return nullptr;
    // One last pass at the stop, so the replay ends on the pose the run ended on.
    if (const float now = RecordTime(); now > _lastPassTime) SampleAll(now);
    _isRecording = false;
    // Record loops without end, so the routine has to be stopped from here.
    StopRoutine(_recordRoutine);
    _recordRoutine = {};
    _recordingReplay->Curves.clear();
    _recordingReplay->Curves.reserve(_recordingCurves.size());
    // Moves the keys out of the curves the elements still share, so an element's own curves are no
    // longer usable until it is prepared again.
    for (const auto& curve : _recordingCurves) _recordingReplay->Curves.push_back(std::move(curve->Curve));
    _recordingCurves.clear();
    _replayElements.clear();
    Log::Info("STOP RECORD");
    return _recordingReplay;
}

void ReplayManager::AddElement(BaseReplayElement& element) {
    // Outside a recording the call does nothing; StartRecord collects the elements present by
    // itself.
    if (!_isRecording) return;
    _replayElements.emplace_back(&element);
    Prepare(element);
}

float ReplayManager::RecordTime() const { return Time::GameTime() - _startTime; }

Routine ReplayManager::Record(int framerate) {
    // The frame rate must be above zero. A rate of 50 gives a pass every 0.02 seconds.
    const float frameTime = 1.0f / static_cast<float>(framerate);
    for (;;) {
        // Samples before waiting, so the first pass does not come one interval late.
        SampleAll(RecordTime());
        co_await Wait(frameTime);
    }
}

void ReplayManager::SampleAll(float time) {
    _lastPassTime = time;
    // By index: an element added by a handler during the pass is sampled in it too.
    for (size_t i = 0; i < _replayElements.size(); ++i)
        if (BaseReplayElement* element = _replayElements[i].Get()) element->AddKey(time);
}

void ReplayManager::AddEvent(const std::string& relativePath, const std::string& methodName) {
    // An empty variant value marks a call that takes no parameter.
    AppendEvent(relativePath, methodName, std::monostate{});
}

void ReplayManager::AddEvent(const std::string& relativePath, const std::string& methodName, float parameter) {
    AppendEvent(relativePath, methodName, parameter);
}

void ReplayManager::AddEvent(const std::string& relativePath, const std::string& methodName, const std::string& parameter) {
    AppendEvent(relativePath, methodName, parameter);
}

void ReplayManager::AppendEvent(const std::string& relativePath, const std::string& methodName, ReplayParameter parameter) {
    if (!_isRecording) {
        Log::Warning("Cant add " + relativePath + " method " + methodName + ". Record is not started");
        return;
    }
    _recordingReplay->Events.push_back({RecordTime(), relativePath, methodName, std::move(parameter)});
}

std::string ReplayManager::GetObjectPath(const GameObject& object) {
    std::string path = object.Name();
    const GameObject* go = object.Parent();
    // An object without a parent is its own top, and its plain name is returned.
    if (!go) return path;
    // For Root/Level/Saw the path starts as "Saw" with go at Level; Level has a parent, so it
    // becomes "Level/Saw", and the loop ends at Root without adding it.
    while (go->Parent()) {
        path = go->Name() + "/" + path;
        go = go->Parent();
    }
    return path;
}

}  // namespace rt
