#pragma once
// Plays clips on its object: each frame (after the per-frame hooks) the playing clip's time moves
// on by the scaled frame time times its speed, its curves are written to their targets and the
// events it passed going forwards are sent. At the end (or, backwards, at 0) the clip stops and its
// time returns to 0, the last pose written. Bindings to objects or properties that are not there
// are skipped.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rt {

class Transform;
struct FloatProperty;

class AnimationState {
public:
    const std::string& Name() const { return _name; }
    float Time() const { return _time; }
    // Jumps without sending the events in between.
    void SetTime(float time);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float Length() const { return _clip->Length(); }
    bool Enabled() const { return _enabled; }
    const AnimationClip& Clip() const { return *_clip; }

private:
    friend class Animation;
    std::string _name;
    std::shared_ptr<const AnimationClip> _clip;
    float _time = 0;
    float _eventTime = 0;  // events after this time and up to _time are still to be sent
    float _speed = 1;
    bool _enabled = false;
};

class Animation : public Component {
    RT_COMPONENT(Animation)
public:
    Animation();
    ~Animation() override;

    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    AnimationState* State(const std::string& name);
    int ClipCount() const { return static_cast<int>(_states.size()); }

    // Starts the named clip from where its time stands; false when there is no such clip.
    bool Play(const std::string& name);
    // Stops every clip and rewinds it to 0.
    void Stop();
    bool IsPlaying() const;
    // Writes the playing clip's values at its current time (and binds its curves again).
    void Sample();

    void Fields(FieldVisitor& v) override { v("playAutomatically", _playAutomatically); }
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Called by the engine once a frame with the scaled frame time.
    void Advance(float deltaTime);

    // One bound curve (defined in Animation.cpp).
    struct Target;

private:
    void Bind(AnimationState& state);
    void Apply(const AnimationState& state);
    void SendEvents(AnimationState& state, float from, float to);

    bool _playAutomatically = true;
    std::vector<std::unique_ptr<AnimationState>> _states;
    AnimationState* _bound = nullptr;
    std::vector<Target> _targets;
};

}  // namespace rt
