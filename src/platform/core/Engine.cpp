/*
 * Drives the frame and keeps the scenes, awake components, routines and systems it works on.
 * Objects come in through Wake, which delivers Awake and OnEnable and queues Start; they go out
 * through QueueDestroy, which marks them, and ProcessDestroys, which later runs their last hooks
 * and frees them. Hooks can change these lists while they are being walked, so removed components
 * leave null slots, stopped routines are only flagged and new systems are parked until the round
 * of calls ends.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/core/AssetRoot.h"
#include "platform/core/HookCall.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineState.h"
#include "platform/core/TemplateLoader.h"
#include "platform/core/Time.h"

// The frame, in this order (Tick):
//  1. input and pointer events (systems' OnInput)
//  2. physics steps, 0.02 s of scaled time each, accumulated (none at time scale 0). Per step:
//     pending Starts, per-step hooks, routines waiting for the step, systems' OnBeforePhysicsStep
//     (tweens on the step), systems' OnPhysicsStep (the step, then contact, trigger and joint-break
//     callbacks)
//  3. pending Starts, per-frame hooks, routines resumed per frame or after their wait, systems'
//     OnUpdate (tweens, particles)
//  4. systems' OnAnimate (animation and its events)
//  5. late hooks, systems' OnLateUpdate (cameras, parallax)
//  6. systems' OnRender
//  7. end-of-frame routines, end-of-frame actions, systems' OnEndOfFrame, pending destroys, a
//     pending scene switch
// At each of these points the systems are called in the order SystemOrder declares
// (EngineSystem.h): input, physics, UI, tweens, animation, audio, drawing.
// Objects made during a frame get Awake and OnEnable at once and Start before the next per-step
// or per-frame hooks; hooks of the phase that made them do not reach them in that pass.

namespace rt {
namespace {
Engine* g_engine = nullptr;
using SteadyClock = std::chrono::steady_clock;
SteadyClock::time_point g_start;
}  // namespace

Engine::Engine() {
    if (g_engine) {
        std::fprintf(stderr, "Only one Engine may exist at a time\n");
        std::abort();
    }
    g_engine = this;
    g_start = SteadyClock::now();
    _scene = std::make_unique<Scene>("");
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
}

// The scenes go first, so that OnDisable and OnDestroy can still reach the systems and
// Engine::Current(). Routine frames left over are destroyed next, then the systems, and g_engine
// is cleared last.
Engine::~Engine() {
    UnloadScene(*_scene);
    UnloadScene(*_persistent);
    for (auto& r : _routines)
        if (r->top) r->top.destroy();
    _routines.clear();
    _systemSlots.clear();
    _systems.clear();
    _systemOrder.clear();
    _newSystems.clear();
    g_engine = nullptr;
}

// A system may be created while another one runs (a sound started from a contact): it takes its
// place once the current round of calls is over.
template <class F>
void Engine::ForEachSystem(F&& f) {
    // Counts nested rounds, since a system's callback may start another one. Inserting into
    // _systemOrder would invalidate the iteration, so new systems are placed only when the
    // outermost round ends.
    ++_systemCalls;
    for (EngineSystem* s : _systemOrder) f(*s);
    if (--_systemCalls == 0 && !_newSystems.empty()) PlaceSystems();
}

void Engine::AddSystem(EngineSystem& system) {
    _newSystems.push_back(&system);
    if (_systemCalls == 0) PlaceSystems();
}

void Engine::PlaceSystems() {
    for (EngineSystem* s : _newSystems) {
        // upper_bound puts a system behind those of equal Order(), so equals run in the order they
        // were added.
        const auto at = std::upper_bound(_systemOrder.begin(), _systemOrder.end(), s,
                                         [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
        _systemOrder.insert(at, s);
    }
    _newSystems.clear();
}

Engine& Engine::Current() {
    if (!g_engine) {
        std::fprintf(stderr, "No Engine exists\n");
        std::abort();
    }
    return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

// Slot numbers are shared by the whole process, while each engine has its own _systemSlots; an
// engine made later uses the same numbers with its own systems.
size_t Engine::NewSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Engine::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) Tick(dt);
}

void Engine::Tick(float unscaledDt) {
    Clock& c = _clock;
    // A negative frame length counts as zero.
    unscaledDt = std::max(0.0f, unscaledDt);
    c.frameCount++;
    c.unscaledDeltaTime = unscaledDt;
    c.unscaledTime += unscaledDt;
    c.realTime = std::chrono::duration<double>(SteadyClock::now() - g_start).count();
    // The cap limits how many physics steps one long frame can cause. unscaledTime is not capped.
    c.deltaTime = std::min(unscaledDt * c.timeScale, Time::kMaximumDeltaTime);
    c.gameTime += c.deltaTime;
    c.accumulator += c.deltaTime;

    // 1.
    ForEachSystem([&](EngineSystem& s) { s.OnInput(); });

    // 2.
    constexpr float kStep = Time::kFixedDeltaTime;
    // The small tolerance runs a step when rounding left the sum just short of it. With steps of
    // 0.02 s, an accumulator of 0.05 runs two and carries 0.01 into the next frame.
    while (c.accumulator >= kStep - 1e-6f) {
        c.accumulator -= kStep;
        c.fixedTime += kStep;
        c.inFixedStep = true;
        FlushStarts();
        // The count is fixed before the pass because hooks may wake objects, which are appended.
        // Access is by index, as that append can reallocate the vector, and a slot turns null when
        // its component goes.
        const size_t n = _components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* comp = _components[i];
            if (comp && (comp->_frameHooks & Component::kHookFixedUpdate) && comp->_started && !comp->_destroyPending &&
                comp->IsActiveAndEnabled())
                CallHook(*comp, "FixedUpdate", [&] { comp->FixedUpdate(); });
        }
        ResumeRoutines(RoutineWait::PhysicsStep);
        ForEachSystem([&](EngineSystem& s) { s.OnBeforePhysicsStep(); });
        ForEachSystem([&](EngineSystem& s) { s.OnPhysicsStep(kStep); });
        c.inFixedStep = false;
    }
    // The tolerance above can leave the accumulator slightly negative.
    if (c.accumulator < 0) c.accumulator = 0;

    // 3.
    FlushStarts();
    {
        const size_t n = _components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* comp = _components[i];
            if (comp && (comp->_frameHooks & Component::kHookUpdate) && comp->_started && !comp->_destroyPending &&
                comp->IsActiveAndEnabled())
                CallHook(*comp, "Update", [&] { comp->Update(); });
        }
    }
    ResumeRoutines(RoutineWait::NextFrame);
    ForEachSystem([&](EngineSystem& s) { s.OnUpdate(); });

    // 4.
    ForEachSystem([&](EngineSystem& s) { s.OnAnimate(); });

    // 5.
    {
        // This count includes components woken since the per-frame hooks began, but _started holds
        // them back: one made in Update gets its first LateUpdate in a later frame, after its
        // Start.
        const size_t n = _components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* comp = _components[i];
            if (comp && (comp->_frameHooks & Component::kHookLateUpdate) && comp->_started && !comp->_destroyPending &&
                comp->IsActiveAndEnabled())
                CallHook(*comp, "LateUpdate", [&] { comp->LateUpdate(); });
        }
    }
    ForEachSystem([&](EngineSystem& s) { s.OnLateUpdate(); });

    // 6.
    ForEachSystem([&](EngineSystem& s) { s.OnRender(); });

    // 7.
    ResumeRoutines(RoutineWait::EndOfFrame);
    // Moved out first, so an action that calls AtEndOfFrame adds to the next frame's list and not
    // to the one being walked.
    auto actions = std::move(_endOfFrameActions);
    _endOfFrameActions.clear();
    for (auto& a : actions) a();
    ForEachSystem([&](EngineSystem& s) { s.OnEndOfFrame(); });
    ProcessDestroys();
    if (!_pendingScene.empty()) {
        // The request is taken before loading, so a hook run by the load can ask for another
        // switch, which then waits for the next frame. Switching here is also outside the passes
        // over _components, which unloading compacts.
        const std::string name = std::move(_pendingScene);
        _pendingScene.clear();
        LoadSceneNow(name);
    }
    CompactComponents();
}

// Goes depth first, an object's own components before its children. The _awoken and _enableCalled
// flags make repeated calls harmless. A disabled component still gets Awake; only OnEnable and
// Start wait until it is enabled. Sizes are read again on each turn because hooks may add
// components or children.
void Engine::Wake(GameObject& root) {
    if (!root._activeInHierarchy || !root._scene) return;
    // Awake and OnEnable, object by object; a hook may switch things off, so re-check each time.
    for (size_t i = 0; i < root._components.size(); ++i) {
        Component* comp = root._components[i].get();
        if (!root._activeInHierarchy) return;
        if (comp->_destroyPending || dynamic_cast<Transform*>(comp)) continue;
        if (!comp->_awoken) {
            comp->_awoken = true;
            OnComponentAwake(*comp);
            CallHook(*comp, "Awake", [&] { comp->Awake(); });
        }
        if (comp->_enabled && !comp->_enableCalled && root._activeInHierarchy) {
            comp->_enableCalled = true;
            CallHook(*comp, "OnEnable", [&] { comp->OnEnable(); });
            if (!comp->_started) QueueStart(*comp);
        }
    }
    for (size_t i = 0; i < root._children.size(); ++i) Wake(*root._children[i]);
}

void Engine::OnComponentAwake(Component& c) {
    // Asked once and cached, which spares the passes in Tick a virtual call per component.
    c._frameHooks = c.FrameHooks();
    c._engineIndex = _components.size();
    _components.push_back(&c);
}

void Engine::OnComponentGone(Component& c) {
    // The stored index finds the slot without a search. The slot is nulled and not erased, because
    // a pass may be under way and erasing would shift the indices of later components.
    if (c._engineIndex < _components.size() && _components[c._engineIndex] == &c) {
        _components[c._engineIndex] = nullptr;
        ++_goneCount;
    }
    _pendingStarts.erase(std::remove(_pendingStarts.begin(), _pendingStarts.end(), &c), _pendingStarts.end());
    StopRoutines(c);
}

// Closes the gaps while keeping the order: A, null, C becomes A, C, and C's index goes from 2 to
// 1.
void Engine::CompactComponents() {
    if (_goneCount == 0) return;
    size_t w = 0;
    for (Component* c : _components) {
        if (!c) continue;
        c->_engineIndex = w;
        _components[w++] = c;
    }
    _components.resize(w);
    _goneCount = 0;
}

void Engine::QueueStart(Component& c) {
    if (c._startQueued || c._started) return;
    c._startQueued = true;
    _pendingStarts.push_back(&c);
}

// Repeats until the queue is empty, since a Start may wake objects that queue their own. A
// component that is inactive by now loses its place; as _startQueued is cleared first, its next
// OnEnable can queue it again.
void Engine::FlushStarts() {
    while (!_pendingStarts.empty()) {
        auto batch = std::move(_pendingStarts);
        _pendingStarts.clear();
        for (Component* c : batch) {
            c->_startQueued = false;
            if (c->_started || c->_destroyPending || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            CallHook(*c, "Start", [&] { c->Start(); });
        }
    }
}

// Takes over the coroutine frame and runs it at once up to its first wait. Even a routine that
// finishes here stays listed until ResumeRoutines drops it.
RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = ++_nextRoutineId;
    state->owner = &owner;
    state->ownerLife = owner.Life();
    state->top = h;
    state->current = h;
    h.promise().state = state.get();
    // The routine may start others and make _routines reallocate; the heap-held state does not
    // move, so this pointer stays good.
    RoutineState* raw = state.get();
    _routines.push_back(std::move(state));
    raw->running = true;
    raw->current.resume();
    raw->running = false;
    return {raw->id};
}

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
    // Only flagged, because a routine may be stopping itself, and its frame cannot be destroyed
    // while it runs.
    for (auto& r : _routines)
        if (r->id == handle.id && r->owner == &owner) r->stopped = true;
}

void Engine::StopRoutines(Component& owner) {
    for (auto& r : _routines)
        if (r->owner == &owner) r->stopped = true;
}

void Engine::ResumeRoutines(RoutineWait phase) {
    // Routines with a suspendSeq above this mark wait for a later pass, as do those appended
    // beyond n.
    const uint64_t passStart = NextRoutineSuspendSeq();
    const size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* r = _routines[i].get();
        if (r->done || r->stopped || r->running || r->suspendSeq > passStart) continue;
        // OwnerAlive() must come first, since the owner pointer may dangle. An inactive object
        // ends the routine for good and does not pause it; merely disabling the component does not
        // end it.
        if (!r->OwnerAlive() || r->owner->_destroyPending || !r->owner->GetGameObject().ActiveInHierarchy()) {
            r->stopped = true;
            continue;
        }
        bool ready = false;
        switch (r->wait) {
            case RoutineWait::PhysicsStep: ready = phase == RoutineWait::PhysicsStep; break;
            case RoutineWait::EndOfFrame: ready = phase == RoutineWait::EndOfFrame; break;
            case RoutineWait::None:
            case RoutineWait::NextFrame: ready = phase == RoutineWait::NextFrame; break;
            case RoutineWait::GameSeconds:
                // Timed waits end in the per-frame pass, in the first frame that reaches the time:
                // a wait until 1.0 with frames at 0.99 and 1.02 resumes at 1.02. Game time stands
                // still at time scale 0; the unscaled sum used below does not.
                ready = phase == RoutineWait::NextFrame && _clock.gameTime + 1e-9 >= r->until;
                break;
            case RoutineWait::RealSeconds:
                ready = phase == RoutineWait::NextFrame && _clock.unscaledTime + 1e-9 >= r->until;
                break;
            case RoutineWait::Until:
                if (phase == RoutineWait::NextFrame) {
                    try {
                        // A missing predicate counts as met.
                        ready = !r->predicate || r->predicate();
                    } catch (...) {
                        Log::Error("A routine's wait condition failed; the routine stops");
                        r->stopped = true;
                    }
                }
                break;
        }
        if (!ready || r->stopped) continue;
        // The old wait is cleared before resuming, because the routine may set its next one while
        // it runs.
        r->wait = RoutineWait::None;
        r->predicate = nullptr;
        r->running = true;
        r->current.resume();
        r->running = false;
    }
    // Drop finished and stopped routines; frames are destroyed only here, never while running.
    auto it = std::remove_if(_routines.begin(), _routines.end(), [](const std::unique_ptr<RoutineState>& r) {
        if ((r->done || r->stopped) && !r->running) {
            if (r->top) r->top.destroy();
            return true;
        }
        return false;
    });
    _routines.erase(it, _routines.end());
}

// Frees nothing. The whole tree is marked at once, so frame hooks, Starts and routines skip it
// from now on, while pointers to it stay valid until ProcessDestroys.
void Engine::QueueDestroy(Object& o) {
    o._destroyPending = true;
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_destroyPending = true;
            for (auto& c : g->_components) c->_destroyPending = true;
            for (auto& ch : g->_children) stack.push_back(ch.get());
        }
    }
    _pendingDestroys.push_back(&o);
}

// OnDisable comes before OnDestroy, and a component that was not awoken gets no OnDestroy. It
// leaves the engine's lists only after both hooks.
void Engine::RetireComponent(Component& c) {
    if (c._enableCalled) {
        c._enableCalled = false;
        CallHook(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c._awoken) {
        CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
        OnComponentGone(c);
    }
}

void Engine::RetireTree(GameObject& go) {
    for (auto& c : go.Components()) RetireComponent(*c);
    for (auto& ch : go.Children()) RetireTree(*ch);
}

void Engine::MakePersistent(GameObject& root) {
    if (root.Parent()) {
        Log::Warning("DontDestroyOnLoad works on root objects only: '" + root.Name() + "'");
        return;
    }
    if (root.GetScene() == _persistent.get()) return;
    auto& roots = _scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &root; });
    // A root that is not in the active scene either is left where it is.
    if (it == roots.end()) return;
    auto owned = std::move(*it);
    roots.erase(it);
    owned->SetSceneRecursive(_persistent.get());
    _persistent->_roots.push_back(std::move(owned));
}

void Engine::ProcessDestroys() {
    // OnDestroy may queue further objects; they form the next batch and are gone before this
    // returns.
    while (!_pendingDestroys.empty()) {
        auto batch = std::move(_pendingDestroys);
        _pendingDestroys.clear();
        // Everything in the batch is still alive: nothing is freed before the batch is retired.
        std::vector<std::weak_ptr<ObjectLife>> lives;
        for (Object* o : batch) lives.push_back(o->Life());
        // All last hooks run before anything is freed, so an OnDestroy can still use other objects
        // of the same batch.
        for (size_t i = 0; i < batch.size(); ++i) {
            if (lives[i].expired()) continue;
            if (auto* go = dynamic_cast<GameObject*>(batch[i])) {
                RetireTree(*go);
            } else if (auto* c = dynamic_cast<Component*>(batch[i])) {
                RetireComponent(*c);
            }
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            // Freeing an object also frees its children. If both were queued, the child's pointer
            // dangles by the time its turn comes, and its expired life is what tells. The same
            // check covers an object queued twice.
            if (lives[i].expired()) continue;
            if (auto* go = dynamic_cast<GameObject*>(batch[i])) {
                auto owned = go->DetachFromParent();
                owned.reset();
            } else if (auto* c = dynamic_cast<Component*>(batch[i])) {
                auto& list = c->GetGameObject()._components;
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void Engine::UnloadScene(Scene& scene) {
    ForEachSystem([&](EngineSystem& s) { s.OnSceneUnloading(scene); });
    for (auto& root : scene._roots) {
        // Called for its marking alone: the queue is emptied below, because the roots are freed
        // here directly and their queued pointers would dangle.
        QueueDestroy(*root);
    }
    _pendingDestroys.clear();
    for (auto& root : scene._roots) RetireTree(*root);
    scene._roots.clear();
    CompactComponents();
}

Scene& Engine::NewEmptyScene(const std::string& name) {
    // Must come before unloading, which empties the destroy queue and would drop requests for
    // objects in the persistent scene.
    ProcessDestroys();
    UnloadScene(*_scene);
    _scene = std::make_unique<Scene>(name);
    return *_scene;
}

// The file is read and parsed before the old scene is touched, so a failed load leaves the current
// scene running.
bool Engine::LoadSceneNow(const std::string& name) {
    std::string text;
    const std::string file = "Scenes/" + name + ".json";
    if (!ReadAssetText(file, text)) {
        Log::Error("Scene '" + name + "' not found (" + AssetRoot() + "/" + file + ")");
        return false;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;
    if (!TemplateLoader::LoadSceneText(text, file, roots, error)) {
        Log::Error("Scene '" + name + "' cannot be loaded: " + error);
        return false;
    }
    Scene& scene = NewEmptyScene(name);
    // Plain pointers, since ownership moves to the scene and hooks may change its root list during
    // waking. Waking starts only once every root is in place, so an Awake can already find objects
    // from the other roots.
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        r->SetSceneRecursive(&scene);
        added.push_back(r.get());
        scene._roots.push_back(std::move(r));
    }
    for (GameObject* r : added) Wake(*r);
    Log::Info("Scene '" + name + "' loaded");
    return true;
}

}  // namespace rt
