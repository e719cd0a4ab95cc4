/*
 * Keeps the master volume and pause in globals and passes each change on to the Audio system when
 * there is one; otherwise the value is just stored.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/Audio.h"

namespace rt {
namespace {
float g_volume = 1;
bool g_paused = false;
}  // namespace

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    if (Audio* audio = Audio::Find()) audio->SetListenerVolume(g_volume);
}

bool AudioListener::IsPaused() { return g_paused; }

void AudioListener::SetPause(bool paused) {
    g_paused = paused;
    if (Audio* audio = Audio::Find()) audio->SetListenerPaused(paused);
}

}  // namespace rt
