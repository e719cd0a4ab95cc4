/*
 * Answers clock questions from the running engine's clock, looked up afresh on each call, so no
 * time is kept here. With no engine, times and counts read 0 and the scale reads 1.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace rt {
namespace {
Engine::Clock* ClockOrNull() { return Engine::Exists() ? &Engine::Current().GetClock() : nullptr; }
}  // namespace

float Time::GameTime() {
    const auto* c = ClockOrNull();
    if (!c) return 0;
    // Inside a physics step this is the step's own time, so code shared by both kinds of update
    // can call it unchanged.
    return static_cast<float>(c->inFixedStep ? c->fixedTime : c->gameTime);
}
float Time::DeltaTime() {
    const auto* c = ClockOrNull();
    if (!c) return 0;
    return c->inFixedStep ? kFixedDeltaTime : c->deltaTime;
}
float Time::UnscaledTime() {
    const auto* c = ClockOrNull();
    return c ? static_cast<float>(c->unscaledTime) : 0;
}
float Time::UnscaledDeltaTime() {
    const auto* c = ClockOrNull();
    return c ? c->unscaledDeltaTime : 0;
}
float Time::RealTime() {
    const auto* c = ClockOrNull();
    return c ? static_cast<float>(c->realTime) : 0;
}
float Time::FixedTime() {
    const auto* c = ClockOrNull();
    return c ? static_cast<float>(c->fixedTime) : 0;
}
float Time::TimeScale() {
    const auto* c = ClockOrNull();
    return c ? c->timeScale : 1;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0: -0.5 stops game time instead of running it backwards.
    // Without an engine the call does nothing.
    if (auto* c = ClockOrNull()) c->timeScale = scale < 0 ? 0 : scale;
}
int64_t Time::FrameCount() {
    const auto* c = ClockOrNull();
    return c ? c->frameCount : 0;
}
bool Time::InFixedStep() {
    const auto* c = ClockOrNull();
    return c && c->inFixedStep;
}

}  // namespace rt
