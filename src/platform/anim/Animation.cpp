/*
 * Plays one clip at a time on a component's object. Play picks the state and Bind resolves the
 * clip's curves to transform parts or float properties. From then on AnimationSystem calls Advance
 * once a frame, which moves the time, writes the pose through Apply and then sends the events
 * passed. The targets point into the bound clip, so they have to be rebuilt or cleared whenever
 * the bound state changes or goes away.
 */
#include "platform/anim/Animation.h"

#include <array>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace rt {

RT_REGISTER_COMPONENT(Animation)

// What one binding writes to: a part of a transform's position, rotation or scale (written
// together, so a rotation is set once and whole), or a named float property of a component.
struct Animation::Target {
    enum Kind { Position, Rotation, Scale, Property } kind = Property;
    int axis = 0;
    Ref<Transform> transform;
    Ref<Component> owner;
    FloatProperty property;
    // Points into the clip's curve list. The clip is kept alive by its state, so targets must not
    // outlive the bound state.
    const AnimationCurve* curve = nullptr;
};

namespace {

// The Transform is answered first, without searching the list. Otherwise the first component of
// that type wins, and those about to be destroyed are passed over.
Component* FindComponent(GameObject& go, const std::string& type) {
    if (type == "Transform") return &go.GetTransform();
    for (const auto& c : go.Components())
        if (type == c->TypeName() && !c->IsDestroyPending()) return c.get();
    return nullptr;
}

// Splits a name such as "localPosition.y" into kind Position and axis 1. Exactly one letter must
// follow the first dot, and w (axis 3) is accepted for rotations alone. On false the kind is
// untouched, though the axis may already be set.
bool TransformPart(const std::string& property, Animation::Target& t) {
    const size_t dot = property.find('.');
    if (dot == std::string::npos || dot + 2 != property.size()) return false;
    const std::string_view field(property.data(), dot);
    const size_t axis = std::string_view("xyzw").find(property[dot + 1]);
    if (axis == std::string_view::npos) return false;
    t.axis = static_cast<int>(axis);
    if ((field == "localPosition" || field == "m_LocalPosition") && axis < 3) t.kind = Animation::Target::Position;
    else if (field == "localRotation" || field == "m_LocalRotation") t.kind = Animation::Target::Rotation;
    else if ((field == "localScale" || field == "m_LocalScale") && axis < 3) t.kind = Animation::Target::Scale;
    else return false;
    return true;
}

}  // namespace

Animation::Animation() = default;

Animation::~Animation() {
    // At shutdown the engine may be gone before its objects, so its existence is checked before
    // the system is looked up.
    if (Engine::Exists())
        if (auto* s = Engine::Current().FindSystem<AnimationSystem>()) s->Remove(*this);
}

void AnimationState::SetTime(float time) {
    _time = time;
    // Events are sent for times strictly after this one, so an event lying exactly at the new time
    // is skipped too.
    _eventTime = time;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) return;
    // A clip added under a name already in use replaces the old state, which ends its playback and
    // invalidates pointers got from State.
    RemoveClip(name);
    auto state = std::make_unique<AnimationState>();
    state->_name = name;
    state->_clip = std::move(clip);
    _states.push_back(std::move(state));
}

void Animation::RemoveClip(const std::string& name) {
    for (auto it = _states.begin(); it != _states.end(); ++it) {
        if ((*it)->_name != name) continue;
        // The targets hold pointers to this clip's curves, so they go before the state that keeps
        // the clip alive.
        if (_bound == it->get()) {
            _bound = nullptr;
            _targets.clear();
        }
        _states.erase(it);
        return;
    }
}

AnimationState* Animation::State(const std::string& name) {
    for (auto& s : _states)
        if (s->_name == name) return s.get();
    return nullptr;
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = State(name);
    if (!state) {
        Log::Warning("Animation on '" + Name() + "' has no clip '" + name + "'");
        return false;
    }
    // Keeps at most one state enabled, which Advance and Sample rely on when they look for the
    // playing one. The others are rewound, but the chosen clip keeps its time.
    for (auto& s : _states)
        if (s.get() != state && s->_enabled) {
            s->_enabled = false;
            s->SetTime(0);
        }
    // Playing a clip that already runs changes nothing here, so its opening events are not sent a
    // second time.
    if (!state->_enabled) {
        state->_enabled = true;
        // From the very start the events at time 0 are sent too.
        state->_eventTime = state->_time > 0 ? state->_time : -1.0f;
    }
    if (_bound != state) Bind(*state);
    return true;
}

void Animation::Stop() {
    for (auto& s : _states) {
        s->_enabled = false;
        s->SetTime(0);
    }
}

bool Animation::IsPlaying() const {
    for (const auto& s : _states)
        if (s->_enabled) return true;
    return false;
}

void Animation::Sample() {
    AnimationState* state = nullptr;
    for (auto& s : _states)
        if (s->_enabled) state = s.get();
    // With nothing playing, the clip bound last is sampled at its standing time, which is 0 after
    // Stop.
    if (!state) state = _bound;
    if (!state) return;
    Bind(*state);
    Apply(*state);
}

void Animation::Start() {
    if (_playAutomatically && !_states.empty()) Play(_states.front()->_name);
}

void Animation::OnEnable() { Engine::Current().System<AnimationSystem>().Add(*this); }

void Animation::OnDisable() {
    if (auto* s = Engine::Current().FindSystem<AnimationSystem>()) s->Remove(*this);
}

// Looks up objects and components by name once, so that Apply need not search each frame. Objects
// added later are picked up at the next Bind.
void Animation::Bind(AnimationState& state) {
    _bound = &state;
    _targets.clear();
    GameObject& root = GetGameObject();
    for (const CurveBinding& b : state._clip->Curves()) {
        GameObject* go = b.path.empty() ? &root : root.FindChild(b.path);
        Component* c = go ? FindComponent(*go, b.type) : nullptr;
        if (!c) continue;
        Target t;
        t.curve = &b.curve;
        // A Transform property that TransformPart does not recognise still gets a try as a plain
        // float property below.
        if (auto* tr = dynamic_cast<Transform*>(c); tr && TransformPart(b.property, t)) {
            t.transform = tr;
        } else {
            t.property = FindFloatProperty(*c, b.property);
            if (!t.property) continue;
            t.kind = Target::Property;
            t.owner = c;
        }
        _targets.push_back(std::move(t));
    }
}

void Animation::Apply(const AnimationState& state) {
    const float time = state._time;
    // Transform parts of one object come one after another in a clip: gather them, write once.
    for (size_t i = 0; i < _targets.size();) {
        Target& t = _targets[i];
        if (t.kind == Target::Property) {
            if (t.owner) t.property.set(t.curve->Evaluate(time));
            ++i;
            continue;
        }
        Transform* tr = t.transform.Get();
        // Finds the run of targets sharing this transform. Curves for x, y and z of one position
        // thus end in a single write.
        size_t end = i;
        while (end < _targets.size() && _targets[end].kind != Target::Property && _targets[end].transform == tr) ++end;
        if (tr) {
            // Starts from the current values, so an axis without a curve keeps what it has.
            Vector3 position = tr->LocalPosition(), scale = tr->LocalScale();
            Quaternion rotation = tr->LocalRotation();
            bool moved = false, turned = false, scaled = false;
            for (size_t k = i; k < end; ++k) {
                const float v = _targets[k].curve->Evaluate(time);
                const int a = _targets[k].axis;
                switch (_targets[k].kind) {
                    case Target::Position: (&position.x)[a] = v; moved = true; break;
                    case Target::Rotation: (&rotation.x)[a] = v; turned = true; break;
                    case Target::Scale: (&scale.x)[a] = v; scaled = true; break;
                    case Target::Property: break;
                }
            }
            if (moved) tr->SetLocalPosition(position);
            // Four curves blended separately do not give a unit quaternion between keys, so the
            // length is restored before it is set.
            if (turned) tr->SetLocalRotation(rotation.Normalized());
            if (scaled) tr->SetLocalScale(scale);
        }
        i = end;
    }
}

void Animation::SendEvents(AnimationState& state, float from, float to) {
    // A handler may remove the clip: hold on to it while its events are sent.
    const std::shared_ptr<const AnimationClip> clip = state._clip;
    for (const AnimationEvent& e : clip->Events()) {
        // The range excludes from and includes to, so an event on a frame boundary is sent once.
        // Leaving the loop at the first later event relies on the clip's time order.
        if (e.time <= from) continue;
        if (e.time > to) break;
        // Handlers may add or remove components, so the list is copied before the first call.
        std::vector<Component*> receivers;
        for (const auto& c : GetGameObject().Components()) receivers.push_back(c.get());
        for (Component* c : receivers)
            if (!c->IsDestroyPending()) CallHandler(*c, e.functionName, e.parameter);
    }
}

void Animation::Advance(float deltaTime) {
    AnimationState* state = nullptr;
    for (auto& s : _states)
        if (s->_enabled) state = s.get();
    if (!state) return;
    if (_bound != state) Bind(*state);
    const float length = state->Length();
    float t = state->_time + deltaTime * state->_speed;
    const bool forwards = state->_speed >= 0;
    // For a clip of length 2 at 1.9, a step of 0.2 gives 2.1, which is cut to 2 before the pose is
    // written. A backwards clip standing at 0 ends on its first step, so its time must be set
    // first.
    const bool ended = forwards ? t >= length : t <= 0;
    if (ended) t = forwards ? length : 0;
    state->_time = t;
    Apply(*state);
    const float from = state->_eventTime;
    // Moved on before the handlers run, so a SetTime made by one of them is not overwritten. It
    // also follows backwards play, where no events are sent.
    state->_eventTime = t;
    if (forwards && t > from) SendEvents(*state, from, t);
    if (ended && state->_enabled) {
        state->_enabled = false;
        state->SetTime(0);
    }
}

}  // namespace rt
