/*
 * Keeps a single slot of pending work and calls its step again and again, in time slices or to the
 * end.
 */
#include "replay/ReplayExport.h"

#include <chrono>

namespace rt::ReplayExport {

namespace {
std::function<bool()>& Pending() {
    static std::function<bool()> pending;
    return pending;
}
// A step may request new work: take the pending one out before running it.
bool RunOne() {
    std::function<bool()> step = std::move(Pending());
    // A moved-from std::function has no guaranteed state, so the slot is emptied explicitly before
    // the step runs.
    Pending() = nullptr;
    if (!step) return false;
    const bool more = step();
    // Work requested by the step itself wins: the old step is then dropped even if it asked for
    // more.
    if (more && !Pending()) Pending() = std::move(step);
    return static_cast<bool>(Pending());
}
}  // namespace

void Request(std::function<bool()> step) { Pending() = std::move(step); }

bool IsPending() { return static_cast<bool>(Pending()); }

void Pump(float budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<float>(budgetSeconds);
    while (RunOne() && Clock::now() < end) {
    }
}

void RunToEnd() {
    while (RunOne()) {
    }
}

}  // namespace rt::ReplayExport
