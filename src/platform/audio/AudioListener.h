#pragma once
// The one listener of the 2D game: a master volume over every source and a global pause (the game's
// pause). Both are process-wide and outlive engines, so a new Engine's sound starts the same way.
namespace rt {

class AudioListener {
public:
    static float Volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
    static bool IsPaused();
    // Holds every playing voice (except sources that ignore the listener's pause) where it is;
    // held sources still count as playing.
    static void SetPause(bool paused);
};

}  // namespace rt
