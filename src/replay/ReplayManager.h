#pragma once
// Records a run as value curves and named events, stores replays in the data folder, and plays
// a replay back through the animation system. It sits on the root of the recorded hierarchy:
// every path in a replay is relative to that root.
#include <memory>
#include <string>
#include <vector>

#include "persistence/model/CustomLevel.h"
#include "persistence/model/DismountData.h"
#include "persistence/model/Replay.h"
#include "persistence/nrbf/Result.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace rt {

class Animation;
class AnimationState;
class BaseReplayElement;
class GameObject;
struct RecordingCurve;

class ReplayManager : public Component {
    RT_COMPONENT(ReplayManager)
public:
    ReplayManager();
    ~ReplayManager() override;

    void Fields(FieldVisitor& v) override {
        v("_debug", _debug);
        v("_debugText", _debugText);
    }
    void Handlers(HandlerList& h) override;
    void Awake() override;
    void Update() override;

    // --- Recording ---
    // Samples every element on this object and below (inactive ones too) framerate times a second
    // of game time; record time 0 lies startTime seconds before now. customLevel may be null.
    void StartRecord(const CustomLevel* customLevel, int framerate, float startTime);
    // The recorded replay, or null when no recording is under way. Its curves end with a key at
    // the stop unless a pass has just been taken then.
    std::shared_ptr<rt::Replay> StopRecord();
    // An element created during the recording (a spawned object); its curves start at the next pass.
    void AddElement(BaseReplayElement& element);
    // Records the named handler call on the object at relativePath, at the current record time.
    // Virtual, as IsRecording, so that tests of the senders can stand in a recorder of their own.
    virtual void AddEvent(const std::string& relativePath, const std::string& methodName);
    virtual void AddEvent(const std::string& relativePath, const std::string& methodName, float parameter);
    virtual void AddEvent(const std::string& relativePath, const std::string& methodName, const std::string& parameter);
    void AddEvent(const std::string& relativePath, const std::string& methodName, const char* parameter) {
        AddEvent(relativePath, methodName, std::string(parameter));
    }
    virtual bool IsRecording() const { return _isRecording; }
    float RecordTime() const;
    // "/"-joined names from the top ancestor down, less the top one ("Level/Saw").
    static std::string GetObjectPath(const GameObject& object);

    // --- Playback ---
    void SetReplay(std::shared_ptr<const rt::Replay> replay);
    const std::shared_ptr<const rt::Replay>& Replay() const { return _replay; }
    // From the start when asked or when the position is at or past the end.
    void Play(bool fromStart);
    void Stop();
    // Called by the animation when playback passes event index.
    void PlayEvent(int index);
    bool IsPlaying() const;
    float ReplayTime() const;
    // Clamped to [0, ReplayLength()]; a stopped replay shows the pose of that time at once.
    void SetReplayTime(float time);
    float ReplayLength() const;
    bool IsEventsEnabled = true;
    // The two lines of the debug overlay ("Is Playing: True", "Playing time: 1.25/4.00"), shown
    // every frame in the scene's debug text when _debug is set.
    std::string DebugText() const;

    // --- Storage: "<data folder>/<corrected name>.rpl" and ".add" ---
    // Writes the replay and, when given, its description, each through a temporary file.
    static bool SaveReplay(const std::string& name, const rt::Replay& replay, const DismountData* additionalData);
    // Null when the file is missing; a failure when it is damaged or holds something else.
    static Result<std::shared_ptr<rt::Replay>> LoadReplay(const std::string& name);
    static Result<std::shared_ptr<DismountData>> LoadReplayAdditionalData(const std::string& name);
    static bool CheckReplayExist(const std::string& name);
    static bool CheckReplayAdditionalDataExist(const std::string& name);
    // Removes both files; nothing when the replay file is already gone.
    static void DeleteReplay(const std::string& name);
    // The names of every stored replay, without folder and extension.
    static std::vector<std::string> LoadReplaysNames();
    // Start-up: the description of every stored replay into App.ReplaysData, oldest first. A replay
    // whose description is missing or cannot be read is left out with a warning naming the file.
    static void LoadReplaysData();
    static std::string ReplayPath(const std::string& name);
    static std::string AdditionalDataPath(const std::string& name);

private:
    Routine Record(int framerate);
    void SampleAll(float time);
    void Prepare(BaseReplayElement& element);
    void AppendEvent(const std::string& relativePath, const std::string& methodName, ReplayParameter parameter);
    void OnPlayEvent(float index) { PlayEvent(static_cast<int>(index)); }
    bool CheckReady() const;
    Animation* FindAnimation();
    AnimationState* State() const;

    // Recording
    bool _isRecording = false;
    std::shared_ptr<rt::Replay> _recordingReplay;
    std::vector<Ref<BaseReplayElement>> _replayElements;
    // Every prepared curve in preparation order; they outlive elements destroyed mid-run.
    std::vector<std::shared_ptr<RecordingCurve>> _recordingCurves;
    float _startTime = 0;
    float _lastPassTime = 0;
    RoutineHandle _recordRoutine;

    // Playback
    std::shared_ptr<const rt::Replay> _replay;
    Ref<Animation> _animation;
    bool _wasPlaying = false;
    bool _debug = false;
    Ref<Text> _debugText;  // where the overlay shows, set in the scene
};

}  // namespace rt
