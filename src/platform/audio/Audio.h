#pragma once
// The sound system of the engine: the output (sound card, loopback mix or silence), the pool of
// mixer voices that audio sources play through, the listener's volume and pause. Made on first use
// of Engine::Current().System<Audio>() and closed with the Engine.
//
// The output is chosen when the system is made: RAGTUMBLE_AUDIO=loopback or =silent (or
// SetPreferredOutput) picks one; otherwise the default sound card, then the loopback mix, then
// silence. The loopback mix is rendered once per frame (unscaled frame time), so sources advance
// with the frames and tests can read what was mixed.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceSettings.h"
#include "platform/core/EngineSystem.h"

namespace rt {

class AudioSource;

class Audio final : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Audio; }
    using VoiceId = uint32_t;
    // Voices the mixer may play at once; a one-shot beyond that takes the oldest one-shot's place.
    static constexpr int kMaxVoices = 64;

    Audio();
    ~Audio() override;

    static Audio& Get();
    // The system of the running Engine if it was made; null otherwise (no Engine, or no sound yet).
    static Audio* Find();
    // Output for systems made from now on (tests); nullopt goes back to RAGTUMBLE_AUDIO / default.
    static void SetPreferredOutput(std::optional<AudioOutput> output);

    AudioOutput Output() const { return _output; }
    // Loopback: the last frame's mix, interleaved stereo at MixFrequency(); empty otherwise.
    const std::vector<float>& LastMix() const;
    int MixFrequency() const;
    float LastMixPeak() const;

    // Voices, owned by an audio source. 0 means none could be started.
    VoiceId Start(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
                  float volumeScale, bool oneShot, float startTime = 0);
    void ApplyAll(const AudioSource& owner, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void StopAll(const AudioSource& owner);
    void SetPaused(const AudioSource& owner, bool paused);
    // Playing, or held by the listener's pause; false once finished, stopped or paused by its source.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    float Offset(VoiceId id) const;
    void SetOffset(VoiceId id, float seconds);
    int OneShotCount(const AudioSource& owner) const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    // The OpenAL source behind a voice (0 when silent or gone), for tests that ask the mixer.
    unsigned NativeSource(VoiceId id) const;

    // Listener (see AudioListener).
    void SetListenerVolume(float volume);
    void SetListenerPaused(bool paused);

    void OnEndOfFrame() override;

private:
    struct Voice {
        VoiceId id = 0;
        AudioSource* owner = nullptr;
        std::shared_ptr<AudioClip> clip;
        unsigned source = 0;
        float volumeScale = 1;
        bool oneShot = false;
        bool paused = false;   // by its source
        bool started = false;  // handed to the mixer at least once
        bool done = false;     // silent output: reached the end
        double cursor = 0;     // silent output: seconds into the clip
        VoiceSettings settings;
    };

    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    bool Finished(const Voice& v) const;
    bool WantsToPlay(const Voice& v) const;
    void Refresh(Voice& v);
    void ApplyTo(Voice& v, const VoiceSettings& settings);
    void Push(Voice& v);
    unsigned TakeSource();
    void Release(size_t index);
    unsigned BufferFor(const AudioClip& clip);
    void AdvanceSilent(double seconds);

    std::unique_ptr<class AudioDevice> _device;
    AudioOutput _output = AudioOutput::Silent;
    uint64_t _serial = 0;
    std::vector<Voice> _voices;  // in start order
    std::vector<unsigned> _freeSources;
    int _sourceCount = 0;
    std::vector<unsigned> _buffers;
    bool _listenerPaused = false;
    bool _stereoAngles = false;
};

}  // namespace rt
