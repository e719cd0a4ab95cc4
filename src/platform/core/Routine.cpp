#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RoutineState.h"
#include "platform/core/Time.h"

namespace rt {

namespace {
uint64_t g_suspendSeq = 0;
}

uint64_t NextRoutineSuspendSeq() { return ++g_suspendSeq; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
        Log::Error("Routine failed");
    }
    // The whole routine stops, callers included.
    if (state) state->stopped = true;
    continuation = nullptr;
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    promise_type& child = _handle.promise();
    child.state = caller.promise().state;
    child.continuation = caller;
    if (child.state) child.state->current = _handle;
    return _handle;
}

void RoutineAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->wait = kind;
    s->predicate = predicate;
    if (kind == RoutineWait::GameSeconds) s->until = Time::GameTime() + seconds;
    else if (kind == RoutineWait::RealSeconds) s->until = Time::UnscaledTime() + seconds;
    s->suspendSeq = NextRoutineSuspendSeq();
}

RoutineAwaiter Wait(float gameSeconds) { return {RoutineWait::GameSeconds, gameSeconds, {}}; }
RoutineAwaiter WaitRealtime(float realSeconds) { return {RoutineWait::RealSeconds, realSeconds, {}}; }
RoutineAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
RoutineAwaiter NextPhysicsStep() { return {RoutineWait::PhysicsStep, 0, {}}; }
RoutineAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, 0, {}}; }
RoutineAwaiter Until(std::function<bool()> predicate) { return {RoutineWait::Until, 0, std::move(predicate)}; }

}  // namespace rt
