#pragma once
// The one music source of the process: plays the menu track in a loop and follows the volume
// fades of scene changes. Copied on first use from the "MusicManager" template; survives scenes.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace rt {

class AudioSource;

class MusicManager : public Component {
    RT_COMPONENT(MusicManager)
public:
    static void Init();
    static bool IsInited() { return _instance != nullptr; }
    // The menu track from its start.
    static void PlayMenuMusic();
    static void StopMusic(bool pause);
    static float MusicVolume() { return _musicVolume; }
    // Clamped to [0, 1]; the source gets base volume × value at once.
    static void SetMusicVolume(float volume);
    // A negative time sets it at once; otherwise a linear fade on game time.
    static void SetMusicVolume(float volume, float time);
    static bool IsTimeScaleDepended();
    static void SetIsTimeScaleDepended(bool on);
    // The menu track should be playing.
    static bool IsMenuMusicPlaying;
    static AudioSource* Music();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static MusicManager* _instance;
    static float _baseMusicVolume;
    static float _musicVolume;
    Ref<AudioSource> _music;
    AssetRef<AudioClip> _menuTrack;
    bool _timeScaleDepended = false;
};

}  // namespace rt
