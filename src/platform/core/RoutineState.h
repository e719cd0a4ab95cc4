#pragma once
// Scheduler-side state of one started routine (engine internal).
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rt {

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<ObjectLife> ownerLife;
    std::coroutine_handle<> top;
    std::coroutine_handle<> current;  // innermost routine to resume
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    std::function<bool()> predicate;
    uint64_t suspendSeq = 0;
    bool done = false;
    bool stopped = false;
    bool running = false;

    bool OwnerAlive() const {
        auto l = ownerLife.lock();
        return l && l->alive;
    }
};

// Grows with every suspension; a pass resumes only routines that suspended before it began.
uint64_t NextRoutineSuspendSeq();

}  // namespace rt
