#include "audio/EngineAudio.h"

#include "persistence/prefs/UserData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace rt {

void EngineAudio::Awake() {
    AudioSource* audio = Audio();
    if (!audio) return;
    // The sound setting is read once: switching it later affects only objects made afterwards.
    audio->SetEnabled(UserData::Instance().Sound.Value());
    _volume = audio->Volume();
}

void EngineAudio::Update() {
    AudioSource* audio = Audio();
    if (!audio) return;
    const float pitch = Time::TimeScale() * _pitch;
    if (audio->Pitch() != pitch) audio->SetPitch(pitch);
}

void EngineAudio::SetValue(float value) { _pitch = Pitch + Mathf::Clamp01(value) * (MaxPitch - Pitch); }

void EngineAudio::SetIsMuted(bool mute) {
    _mute = mute;
    if (AudioSource* audio = Audio()) audio->SetVolume(mute ? 0.0f : _volume);
}

AudioSource* EngineAudio::Audio() {
    if (!_audio) _audio = GetComponent<AudioSource>();
    return _audio;
}

RT_REGISTER_COMPONENT(EngineAudio)

}  // namespace rt
