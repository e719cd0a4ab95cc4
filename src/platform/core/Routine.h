#pragma once
// Routines: C++20 coroutines owned by a component, resumed by the engine.
//
//   Routine Countdown() { for (int i = 3; i > 0; --i) { Show(i); co_await Wait(0.75f); } }
//   StartRoutine(Countdown());
//
// A routine may co_await another Routine; the caller goes on when the callee ends.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace rt {

class Component;
struct RoutineState;

enum class RoutineWait : uint8_t {
    None,          // run again at the next per-frame resume
    NextFrame,
    GameSeconds,   // game time, stops while the time scale is 0
    RealSeconds,   // unscaled time
    PhysicsStep,
    EndOfFrame,
    Until,
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it inside the caller's routine.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = nullptr;
    }
    Handle _handle;
};

// What a routine waits for. Built by the functions below.
struct RoutineAwaiter {
    RoutineWait kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

RoutineAwaiter Wait(float gameSeconds);
RoutineAwaiter WaitRealtime(float realSeconds);
RoutineAwaiter NextFrame();
RoutineAwaiter NextPhysicsStep();
RoutineAwaiter EndOfFrame();
RoutineAwaiter Until(std::function<bool()> predicate);

}  // namespace rt
