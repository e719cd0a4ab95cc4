// Linked into every test program: the engine runs headless, sound mixes in memory, and assets come
// from the source tree, unless the caller's environment says otherwise.
#include <cstdlib>

namespace {
const bool kEnvironmentSet = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("RAGTUMBLE_AUDIO", "loopback", 0);
#ifdef RAGTUMBLE_SOURCE_DIR
    ::setenv("RAGTUMBLE_ASSETS", RAGTUMBLE_SOURCE_DIR "/assets", 0);
#endif
    return true;
}();
}  // namespace

// fontconfig keeps its configuration for the life of the process by design.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
