/*
 * Keeps a source's pitch at time scale × Pitch, so Pitch 1.2 at scale 0.5 plays at 0.6. Awake
 * applies the player's sound setting once; later changes to it are not picked up here.
 */
#include "audio/TimeScaleDependedAudio.h"

#include "app/App.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace rt {

RT_REGISTER_COMPONENT(TimeScaleDependedAudio)

AudioSource* TimeScaleDependedAudio::Audio() {
    // Once found, the source is kept; until then each call searches again.
    if (!_audio) _audio = GetComponent<AudioSource>();
    return _audio;
}

void TimeScaleDependedAudio::Awake() {
    if (AudioSource* a = Audio()) a->SetEnabled(App::UserData().Sound.Value());
}

void TimeScaleDependedAudio::Update() {
    AudioSource* a = Audio();
    if (!a) return;
    const float pitch = Time::TimeScale() * Pitch;
    if (a->Pitch() != pitch) a->SetPitch(pitch);
}

}  // namespace rt
