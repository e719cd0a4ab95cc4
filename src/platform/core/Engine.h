#pragma once
// The running engine: the frame loop, the active scene, component calls, routines and systems.
// One Engine exists at a time (the game's, or a test's).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace rt {

struct RoutineState;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use; aborts when there is none (a programming error).
    static Engine& Current();
    static bool Exists();

    // One frame of the given real length in seconds (see Engine.cpp for the order).
    void Tick(float unscaledDeltaSeconds);
    void RunFrames(int count, float unscaledDeltaSeconds = 1.0f / 60.0f);

    // Loads a scene at once (start-up and tests); false (logged) when it cannot be read.
    bool LoadSceneNow(const std::string& name);
    // An empty scene of that name (tests that build their objects in code).
    Scene& NewEmptyScene(const std::string& name);
    Scene& ActiveScene() { return *_scene; }
    Scene& PersistentScene() { return *_persistent; }
    void RequestSceneSwitch(const std::string& name) { _pendingScene = name; }

    // A system of the platform layer, created on first use.
    template <class T>
    T& System() {
        if (EngineSystem* s = Slotted(SystemSlot<T>())) return static_cast<T&>(*s);
        auto it = _systems.find(std::type_index(typeid(T)));
        if (it != _systems.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(*sys);
        _systems.emplace(std::type_index(typeid(T)), std::move(sys));
        Slot(SystemSlot<T>(), ref);
        return ref;
    }
    // The systems in the order they run (SystemOrder).
    const std::vector<EngineSystem*>& Systems() const { return _systemOrder; }
    template <class T>
    T* FindSystem() {
        return static_cast<T*>(Slotted(SystemSlot<T>()));
    }

    // Runs at the end of the current frame, after routines and before destroys.
    void AtEndOfFrame(std::function<void()> action) { _endOfFrameActions.push_back(std::move(action)); }

    // Clock state (read through Time).
    struct Clock {
        double gameTime = 0, fixedTime = 0, unscaledTime = 0, realTime = 0;
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, accumulator = 0;
        int64_t frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& GetClock() { return _clock; }

    // Internal: called by GameObject, Component and Routine.
    void OnComponentAwake(Component& c);
    void OnComponentGone(Component& c);
    void QueueStart(Component& c);
    void QueueDestroy(Object& o);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutines(Component& owner);
    void Wake(GameObject& root);
    void MakePersistent(GameObject& root);

private:
    template <class F>
    void ForEachSystem(F&& f);
    void AddSystem(EngineSystem& system);
    void PlaceSystems();
    void FlushStarts();
    void ResumeRoutines(RoutineWait phase);
    void ProcessDestroys();
    void UnloadScene(Scene& scene);
    void CompactComponents();
    void RetireComponent(Component& c);
    void RetireTree(GameObject& go);

    Clock _clock;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Scene> _persistent;
    std::string _pendingScene;
    std::vector<Component*> _components;  // awake, in creation order; null where gone
    size_t _goneCount = 0;
    std::vector<Component*> _pendingStarts;
    std::vector<Object*> _pendingDestroys;
    std::vector<std::unique_ptr<RoutineState>> _routines;
    uint64_t _nextRoutineId = 0;
    std::vector<std::function<void()>> _endOfFrameActions;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> _systems;
    // Systems by a number each type gets once: queries look their system up many times a step,
    // and hashing a type's name each time showed in profiles.
    std::vector<EngineSystem*> _systemSlots;
    static size_t NewSystemSlot();
    template <class T>
    static size_t SystemSlot() {
        static const size_t slot = NewSystemSlot();
        return slot;
    }
    EngineSystem* Slotted(size_t slot) const { return slot < _systemSlots.size() ? _systemSlots[slot] : nullptr; }
    void Slot(size_t slot, EngineSystem& system) {
        if (slot >= _systemSlots.size()) _systemSlots.resize(slot + 1, nullptr);
        _systemSlots[slot] = &system;
    }
    std::vector<EngineSystem*> _systemOrder;
    std::vector<EngineSystem*> _newSystems;  // made while the systems were being called
    int _systemCalls = 0;
};

}  // namespace rt
