#pragma once
// Work that drives the engine itself (a video export ticks it frame by frame) cannot run inside a
// frame. A scene hands it here and the main loop runs it between its own frames, a slice at a
// time, so the window keeps showing the progress.
#include <functional>

namespace rt::ReplayExport {

// One step of the work; false once it is done. Replaces pending work.
void Request(std::function<bool()> step);
bool IsPending();
// Runs steps for about budgetSeconds of real time (at least one); the main loops call it.
void Pump(float budgetSeconds);
// Runs the pending work to its end (the command line, tests).
void RunToEnd();

}  // namespace rt::ReplayExport
