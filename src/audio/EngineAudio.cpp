/*
 * Drives a looping vehicle sound: SetValue turns a throttle into a pitch, and Update multiplies
 * that by the time scale and writes it only when it changed. Muting sets the volume to zero and
 * leaves playback running.
 */
#include "audio/EngineAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace rt {

void EngineAudio::Awake() {
    TimeScaleDependedAudio::Awake();
    // Must be read before the first mute, since unmuting restores this volume.
    if (AudioSource* audio = Audio()) _volume = audio->Volume();
}

// The engine's own pitch takes the place of the fixed one.
void EngineAudio::Update() {
    AudioSource* audio = Audio();
    if (!audio) return;
    const float pitch = Time::TimeScale() * _pitch;
    if (audio->Pitch() != pitch) audio->SetPitch(pitch);
}

// With Pitch 1 and MaxPitch 5, a throttle of 0.5 gives 3.
void EngineAudio::SetValue(float value) { _pitch = Pitch + Mathf::Clamp01(value) * (MaxPitch - Pitch); }

void EngineAudio::SetIsMuted(bool mute) {
    _mute = mute;
    if (AudioSource* audio = Audio()) audio->SetVolume(mute ? 0.0f : _volume);
}

RT_REGISTER_COMPONENT(EngineAudio)

}  // namespace rt
