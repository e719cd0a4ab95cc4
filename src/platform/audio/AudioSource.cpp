/*
 * Plays one component's sounds as voices of the Audio system. The source remembers the id of its
 * own clip's voice only; one-shots are reached by owner, through ApplyAll, SetPaused and StopAll.
 * Setters store a value and call SyncVoices, which sends the settings on if they differ from those
 * last sent. Awake, Play and PlayOneShot use Audio::Get, while the rest use Audio::Find and do
 * nothing, or report idle values, when there is no system.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"

namespace rt {

RT_REGISTER_COMPONENT(AudioSource)

AudioSource::~AudioSource() { Silence(); }

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", _clip, this, &AudioSource::SetClipRef);
    v("volume", _volume, this, &AudioSource::SetVolume);
    v("pitch", _pitch, this, &AudioSource::SetPitch);
    v("loop", _loop, this, &AudioSource::SetLoop);
    v("panStereo", _panStereo, this, &AudioSource::SetPanStereo);
    v("mute", _mute, this, &AudioSource::SetMute);
    v("playOnAwake", _playOnAwake);
    v("ignoreListenerPause", _ignoreListenerPause, this, &AudioSource::SetIgnoreListenerPause);
}

// The system is made here rather than on the first Play: a Play from inside another engine system's
// pass (a contact callback, a tween's end) must not add a system while the engine walks its list.
void AudioSource::Awake() { Audio::Get(); }

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Silence(); }

void AudioSource::OnDestroy() { Silence(); }

// A voice keeps its owner as a plain pointer, so no voice may outlive the source; that is why
// disabling, destruction and the destructor all come through here.
void AudioSource::Silence() {
    if (Audio* audio = Audio::Find()) audio->StopAll(*this);
    _voice = 0;
}

VoiceSettings AudioSource::Settings() const {
    VoiceSettings s;
    // Mute is sent as gain 0 and leaves _volume alone, so unmuting brings the old level back. The
    // clamp is repeated because the field can be written without SetVolume.
    s.gain = _mute ? 0.0f : std::clamp(_volume, 0.0f, 1.0f);
    s.pitch = _pitch;
    s.pan = _panStereo;
    s.loop = _loop;
    s.ignoreListenerPause = _ignoreListenerPause;
    return s;
}

void AudioSource::SyncVoices() {
    const VoiceSettings now = Settings();
    if (now == _sent) return;
    _sent = now;
    if (Audio* audio = Audio::Find()) audio->ApplyAll(*this, now);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    const std::string path = clip ? clip->Name() : std::string();
    SetClipRef(AssetRef<AudioClip>(std::move(clip), path));
}

void AudioSource::SetClipRef(AssetRef<AudioClip> clip) {
    // The same clip under a new reference, for example with another path, swaps the reference and
    // lets the voice play on.
    if (clip.Shared() == _clip.Shared()) {
        _clip = std::move(clip);
        return;
    }
    // The playing voice belongs to the old clip.
    if (_voice) {
        // Only the own voice stops; one-shots go on, and the new clip waits for a Play.
        if (Audio* audio = Audio::Find()) audio->Stop(_voice);
        _voice = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    SyncVoices();
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    SyncVoices();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    SyncVoices();
}

void AudioSource::SetPanStereo(float pan) {
    _panStereo = std::clamp(pan, -1.0f, 1.0f);
    SyncVoices();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    SyncVoices();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    _ignoreListenerPause = ignore;
    SyncVoices();
}

void AudioSource::Play() {
    // Only a live source plays: a disabled one is how the sound setting switches effects off.
    if (!HasAwoken() || !IsActiveAndEnabled() || !_clip) return;
    Audio& audio = Audio::Get();
    if (_voice) audio.Stop(_voice);
    // Must come before Start, which is given _sent: fields changed without a setter would
    // otherwise miss the new voice. Running one-shots get the same update.
    SyncVoices();
    _voice = audio.Start(*this, _clip.Shared(), _sent, 1.0f, false, _startTime);
    // A position set beforehand serves one Play: after SetTime(2), the first Play starts at 2 s
    // and the next at 0.
    _startTime = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!HasAwoken() || !IsActiveAndEnabled() || !clip) return;
    Audio& audio = Audio::Get();
    SyncVoices();
    // The id is dropped, so a one-shot does not affect IsPlaying or Time, which follow the own
    // clip.
    audio.Start(*this, clip, _sent, volumeScale, true);
}

void AudioSource::Pause() {
    if (Audio* audio = Audio::Find()) audio->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (Audio* audio = Audio::Find()) audio->SetPaused(*this, false);
}

void AudioSource::Stop() {
    Silence();
    _startTime = 0;
}

bool AudioSource::IsPlaying() const {
    const Audio* audio = _voice ? Audio::Find() : nullptr;
    return audio && audio->IsPlaying(_voice);
}

float AudioSource::Time() const {
    const Audio* audio = _voice ? Audio::Find() : nullptr;
    // _voice stays set after a clip has run out, so the id alone does not prove a live voice. Once
    // it has finished, the answer is the position waiting for the next Play, normally 0.
    if (audio && (audio->IsPlaying(_voice) || audio->IsPaused(_voice))) return audio->Offset(_voice);
    return _startTime;
}

void AudioSource::SetTime(float seconds) {
    Audio* audio = _voice ? Audio::Find() : nullptr;
    if (audio && (audio->IsPlaying(_voice) || audio->IsPaused(_voice))) audio->SetOffset(_voice, seconds);
    else _startTime = std::max(0.0f, seconds);
}

int AudioSource::OneShotCount() const {
    const Audio* audio = Audio::Find();
    return audio ? audio->OneShotCount(*this) : 0;
}

unsigned AudioSource::NativeSource() const {
    const Audio* audio = _voice ? Audio::Find() : nullptr;
    return audio ? audio->NativeSource(_voice) : 0;
}

}  // namespace rt
