/*
 * Keeps a single music source alive across scenes and lets static calls control it. Init copies
 * the template, and the copy's Awake makes itself the shared instance; until then the static calls
 * find no source and leave playback alone. The source's volume is the product of the template's
 * own volume and the requested one, which is kept statically and so can be set before the source
 * exists.
 */
#include "audio/MusicManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace rt {

RT_REGISTER_COMPONENT(MusicManager)

MusicManager* MusicManager::_instance = nullptr;
float MusicManager::_baseMusicVolume = 1;
float MusicManager::_musicVolume = 1;
bool MusicManager::IsMenuMusicPlaying = false;

void MusicManager::Fields(FieldVisitor& v) {
    v("_music", _music);
    v("_menuTrack", _menuTrack);
    v("_timeScaleDepended", _timeScaleDepended);
}

void MusicManager::Init() {
    // Only Awake sets the instance, so after a failed attempt a later call tries again.
    if (_instance) return;
    GameObject* tmpl = Resources::Load("MusicManager");
    if (!tmpl) {
        Log::Error("The music template \"MusicManager\" is missing; the game plays no music");
        return;
    }
    GameObject* copy = Instantiate(*tmpl);
    if (!copy) return;
    DontDestroyOnLoad(*copy);
    if (!copy->GetComponent<MusicManager>()) {
        Log::Error("The music template \"MusicManager\" has no MusicManager");
        Destroy(copy);
    }
}

void MusicManager::Awake() {
    // A second copy removes itself before it can overwrite the shared base volume.
    if (_instance && _instance != this) {
        Destroy(&GetGameObject());
        return;
    }
    _instance = this;
    if (!_music) _music = GetComponent<AudioSource>();
    if (_music) {
        _baseMusicVolume = _music->Volume();
        // Keeps the music audible while the rest of the sound is paused through the listener.
        _music->SetIgnoreListenerPause(true);
        _music->SetVolume(_baseMusicVolume * _musicVolume);
    }
}

void MusicManager::OnDestroy() {
    // A surplus copy being destroyed must not clear the pointer to the live one.
    if (_instance != this) return;
    _instance = nullptr;
    IsMenuMusicPlaying = false;
}

AudioSource* MusicManager::Music() { return _instance ? _instance->_music.Get() : nullptr; }

void MusicManager::PlayMenuMusic() {
    AudioSource* music = Music();
    if (!music) return;
    // The clip is assigned only when it differs; the restart comes from setting the time to 0.
    if (music->SharedClip() != _instance->_menuTrack.Shared()) music->SetClip(_instance->_menuTrack.Shared());
    music->SetTime(0);
    music->Play();
    IsMenuMusicPlaying = true;
}

void MusicManager::StopMusic(bool pause) {
    if (AudioSource* music = Music()) {
        if (pause) music->Pause();
        else music->Stop();
    }
    // Cleared for a pause as well, or Update would take the silent source for a finished track and
    // restart it.
    IsMenuMusicPlaying = false;
}

void MusicManager::SetMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSource* music = Music()) {
        // A fade still running would overwrite the volume set on the next line.
        Tweens::Kill(music);
        music->SetVolume(_baseMusicVolume * _musicVolume);
    }
}

void MusicManager::SetMusicVolume(float volume, float time) {
    if (time < 0) {
        SetMusicVolume(volume);
        return;
    }
    // Takes the final value at once, so MusicVolume reports the goal of a fade, not its progress.
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    AudioSource* music = Music();
    if (!music) return;
    Tween::To(music, "volume", [music] { return music->Volume(); }, [music](float v) { music->SetVolume(v); },
              _baseMusicVolume * _musicVolume, time)
        .SetEase(Ease::Linear);
}

bool MusicManager::IsTimeScaleDepended() { return _instance && _instance->_timeScaleDepended; }

void MusicManager::SetIsTimeScaleDepended(bool on) {
    if (_instance) _instance->_timeScaleDepended = on;
}

void MusicManager::Update() {
    if (!_music) return;
    // A track that ended starts again: the menu music loops by itself.
    if (IsMenuMusicPlaying && !_music->IsPlaying()) PlayMenuMusic();
    const float scale = Time::TimeScale();
    if (_timeScaleDepended) {
        if (_music->Pitch() != scale) {
            _music->SetPitch(scale);
            // Slow motion also quietens the music: base 0.8, requested 0.5 and scale 0.5 give 0.2.
            _music->SetVolume(_baseMusicVolume * _musicVolume * scale);
        }
    } else if (_music->Pitch() != 1) {
        _music->SetPitch(1);
    }
}

}  // namespace rt
