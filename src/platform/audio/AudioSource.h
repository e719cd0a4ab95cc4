#pragma once
// A sound player on a game object: one clip of its own (Play, Pause, Stop, loop) and any number of
// one-shots over it (PlayOneShot), all following its volume, pitch, pan and mute. The 2D game has no
// positions: pan is the only placement. A disabled or destroyed source falls silent.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceSettings.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class AudioSource final : public Component {
    RT_COMPONENT(AudioSource)

public:
    ~AudioSource() override;
    void Fields(FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    AudioClip* Clip() const { return _clip.Get(); }
    const std::shared_ptr<AudioClip>& SharedClip() const { return _clip.Shared(); }
    // A new clip stops the one that plays.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    // 1 is the clip's own speed; 0 holds it where it is (time scale 0).
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float PanStereo() const { return _panStereo; }
    void SetPanStereo(float pan);  // clamped to [-1, 1]
    // Muted sources go on playing, unheard.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    // Menu sounds that go on while the game (AudioListener) is paused.
    bool IgnoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);

    // From the start (or from SetTime's position); restarts a playing or paused clip. Nothing when the
    // source is disabled, its object inactive, or it has no clip.
    void Play();
    // Plays a clip once over whatever plays, at volume × volumeScale (above 1 plays louder).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Pause holds the clip and the one-shots; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // The own clip plays (a pause by AudioListener still counts as playing; Pause does not).
    bool IsPlaying() const;
    // Seconds into the own clip; set before Play to start from there.
    float Time() const;
    void SetTime(float seconds);
    int OneShotCount() const;
    // The mixer's source of the own clip (0 when none), for tests.
    unsigned NativeSource() const;

    // Pushes field values changed without a setter to the playing voices (called by Audio).
    void SyncVoices();

private:
    void SetClipRef(AssetRef<AudioClip> clip);

    VoiceSettings Settings() const;
    void Silence();

    AssetRef<AudioClip> _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    float _panStereo = 0;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _ignoreListenerPause = false;

    uint32_t _voice = 0;
    float _startTime = 0;
    VoiceSettings _sent;  // what the voices were last given, to notice fields written directly
};

}  // namespace rt
