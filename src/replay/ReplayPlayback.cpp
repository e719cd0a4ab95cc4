// The playback side of the replay manager: a replay becomes one animation clip whose curves move
// the rebuilt objects and whose events call their effect handlers.
#include <algorithm>
#include <cstdio>

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "replay/ComponentKind.h"
#include "replay/ReplayManager.h"

namespace rt {

namespace {
constexpr const char* CLIP_NAME = "Replay";

std::shared_ptr<AnimationClip> BuildClip(const Replay& replay) {
    auto clip = std::make_shared<AnimationClip>(CLIP_NAME);
    for (size_t i = 0; i < replay.Events.size(); ++i)
        clip->AddEvent({replay.Events[i].Time, "PlayEvent", static_cast<float>(i)});
    for (const ReplayCurve& curve : replay.Curves) {
        // An element gone before its first key left an empty curve: it must not pin its object at 0.
        if (curve.Keys.empty()) continue;
        std::vector<Keyframe> keys;
        keys.reserve(curve.Keys.size());
        for (const ReplayKey& k : curve.Keys) keys.push_back({k.Time, k.Value});
        clip->SetCurve(curve.ObjectPath, ComponentTypeName(curve.Type), curve.PropertyName, AnimationCurve(std::move(keys)));
    }
    clip->EnsureQuaternionContinuity();
    return clip;
}
}  // namespace

void ReplayManager::Handlers(HandlerList& h) { h.Add("PlayEvent", this, &ReplayManager::OnPlayEvent); }

void ReplayManager::Awake() { IsEventsEnabled = true; }

void ReplayManager::Update() {
    // The animation stops at the end and rewinds to 0: rest on the last frame instead, so the next
    // Play starts from the beginning.
    if (_wasPlaying && !IsPlaying() && ReplayTime() == 0) {
        Stop();
        _wasPlaying = false;
        SetReplayTime(ReplayLength());
    }
    if (Text* text = _debug ? _debugText.Get() : nullptr) {
        text->SetColor({0.1f, 0.1f, 0.1f, 1});
        text->SetText(DebugText());
    }
}

Animation* ReplayManager::FindAnimation() {
    if (!_animation) {
        Animation* animation = GetComponent<Animation>();
        if (!animation) animation = &GetGameObject().AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
        _animation = animation;
    }
    return _animation.Get();
}

AnimationState* ReplayManager::State() const {
    Animation* animation = _animation.Get();
    return animation && _replay ? animation->State(CLIP_NAME) : nullptr;
}

void ReplayManager::SetReplay(std::shared_ptr<const rt::Replay> replay) {
    Animation* animation = FindAnimation();
    if (_replay) animation->RemoveClip(CLIP_NAME);
    _wasPlaying = false;
    _replay = std::move(replay);
    if (!_replay) return;
    animation->AddClip(BuildClip(*_replay), CLIP_NAME);
}

bool ReplayManager::CheckReady() const {
    if (_isRecording) {
        Log::Warning("Can't play record during recording");
        return false;
    }
    if (!_replay) {
        Log::Warning("Replay is not setted");
        return false;
    }
    return true;
}

void ReplayManager::Play(bool fromStart) {
    if (!CheckReady()) return;
    Log::Info("PLAY REPLAY");
    if (!fromStart && ReplayTime() >= ReplayLength()) fromStart = true;
    Animation* animation = FindAnimation();
    if (fromStart) animation->Stop();
    animation->Play(CLIP_NAME);
    _wasPlaying = true;
}

void ReplayManager::Stop() {
    if (!CheckReady()) return;
    FindAnimation()->Stop();
    Log::Info("STOP REPLAY");
}

void ReplayManager::PlayEvent(int index) {
    if (!IsEventsEnabled) return;
    if (_isRecording) {
        Log::Warning("Can't play event during recording");
        return;
    }
    if (!_replay || index < 0 || static_cast<size_t>(index) >= _replay->Events.size()) return;
    const ReplayEvent& e = _replay->Events[static_cast<size_t>(index)];
    GameObject* target = GetGameObject().FindChild(e.ObjectPath);
    if (!target) {
        Log::Warning("Can't play event " + e.MethodName + ". Can't find " + e.ObjectPath);
        return;
    }
    // A handler may add or remove components: call the ones that were there.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->Components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& c : receivers)
        if (Component* component = c.Get(); component && !component->IsDestroyPending())
            CallHandler(*component, e.MethodName, e.MethodParameter);
}

bool ReplayManager::IsPlaying() const {
    const Animation* animation = _animation.Get();
    return animation && animation->IsPlaying();
}

float ReplayManager::ReplayTime() const {
    const AnimationState* state = State();
    return state ? state->Time() : 0.0f;
}

void ReplayManager::SetReplayTime(float time) {
    if (!CheckReady()) return;
    AnimationState* state = State();
    if (!state) return;
    const float clamped = std::clamp(time, 0.0f, state->Length());
    state->SetTime(clamped);
    if (IsPlaying()) return;
    // The animation writes only a clip it has played: play it for one sample, stop, keep the time.
    _animation->Play(CLIP_NAME);
    state->SetTime(clamped);
    _animation->Sample();
    _animation->Stop();
    state->SetTime(clamped);
}

float ReplayManager::ReplayLength() const {
    const AnimationState* state = State();
    return state ? state->Length() : 0.0f;
}

std::string ReplayManager::DebugText() const {
    char times[64];
    std::snprintf(times, sizeof times, "%.2f/%.2f", ReplayTime(), ReplayLength());
    return std::string("Is Playing: ") + (IsPlaying() ? "True" : "False") + "\nPlaying time: " + times;
}

}  // namespace rt
