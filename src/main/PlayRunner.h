#pragma once
// The headless runner: one run of a level in the real play scene, START pressed and released at a
// given power, and the figures of its end screen printed as one JSON object.
#include "main/Options.h"

namespace rt {

// 0 done, 2 unknown names (listed on stderr), 3 the run never came to rest in time, 1 other faults.
int RunPlay(const Options& options);

}  // namespace rt
