/*
 * Plays clips as voices, each tied to the AudioSource that started it. Start takes a mixer source
 * from a pool, attaches the clip's buffer, pushes the settings and lets Refresh begin playback. At
 * the end of a frame the owners' settings are synced, the sound is moved on where the device does
 * not do so itself, and finished voices return their sources. In silent mode a voice has source 0
 * and a cursor stands in for the mixer, so most methods branch on the source.
 */
#include "platform/audio/Audio.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace rt {
namespace {

// OpenAL Soft's own ceiling; impacts may play a one-shot above full volume.
constexpr float kMaxGain = 16.0f;

std::optional<AudioOutput>& Preferred() {
    static std::optional<AudioOutput> preferred;
    return preferred;
}

// Numbers each Audio made in this process, which lets a clip tell whether its cached buffer
// belongs to the current one.
uint64_t g_lastSerial = 0;
uint32_t g_lastVoice = 0;  // never reused, so a stale id from another engine finds nothing

// A preference set in code beats the environment variable, and an unset, empty or unknown value
// falls back to the device.
AudioOutput WantedOutput() {
    if (Preferred()) return *Preferred();
    const char* env = std::getenv("RAGTUMBLE_AUDIO");
    if (!env || !*env) return AudioOutput::Device;
    const std::string value = env;
    if (value == "loopback") return AudioOutput::Loopback;
    if (value == "silent" || value == "none" || value == "off") return AudioOutput::Silent;
    if (value != "device") Log::Warning("RAGTUMBLE_AUDIO='" + value + "' is not device, loopback or silent");
    return AudioOutput::Device;
}

// NaN and negatives become 0.
float NonNegative(float v) { return v > 0 ? v : 0.0f; }

}  // namespace

Audio::Audio() : _device(std::make_unique<AudioDevice>()) {
    _output = _device->Open(WantedOutput());
    _serial = ++g_lastSerial;
    // Silent output makes no OpenAL calls, here or in the methods below.
    if (_output != AudioOutput::Silent) {
        // A side-on 2D game: no distance fall-off, sources sit around the listener only for panning.
        alDistanceModel(AL_NONE);
        _stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES");
    }
    // The listener's volume and pause are kept outside this object, so a new Audio has to take
    // them over.
    SetListenerVolume(AudioListener::Volume());
    _listenerPaused = AudioListener::IsPaused();
}

// The order matters: OpenAL refuses to delete a buffer still attached to a source, so sources are
// stopped and detached first. The device goes last because the deletions need its context.
Audio::~Audio() {
    if (_output != AudioOutput::Silent) {
        for (Voice& v : _voices) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            _freeSources.push_back(v.source);
        }
        if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
        if (!_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    }
    _voices.clear();
    _device.reset();
}

Audio& Audio::Get() { return Engine::Current().System<Audio>(); }

Audio* Audio::Find() { return Engine::Exists() ? Engine::Current().FindSystem<Audio>() : nullptr; }

// Read when an Audio is constructed, so a running one keeps its output.
void Audio::SetPreferredOutput(std::optional<AudioOutput> output) { Preferred() = output; }

const std::vector<float>& Audio::LastMix() const { return _device->Mix(); }

int Audio::MixFrequency() const { return AudioDevice::kLoopbackFrequency; }

float Audio::LastMixPeak() const {
    float peak = 0;
    for (const float s : _device->Mix()) peak = std::max(peak, std::fabs(s));
    return peak;
}

Audio::Voice* Audio::FindVoice(VoiceId id) {
    for (Voice& v : _voices)
        if (v.id == id) return &v;
    return nullptr;
}

const Audio::Voice* Audio::FindVoice(VoiceId id) const { return const_cast<Audio*>(this)->FindVoice(id); }

// Returns 0 when the limit is reached or the mixer has no more sources. Released sources are used
// again before new ones are generated.
unsigned Audio::TakeSource() {
    if (!_freeSources.empty()) {
        const unsigned s = _freeSources.back();
        _freeSources.pop_back();
        return s;
    }
    if (_sourceCount >= kMaxVoices) return 0;
    ALuint s = 0;
    // Clears an older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++_sourceCount;
    // Positions count from the listener, so panning does not depend on where the listener is. The
    // maximum gain is raised because OpenAL's default of 1 would cut louder one-shots.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_MAX_GAIN, kMaxGain);
    return s;
}

// The source is stopped before its buffer is detached, as OpenAL refuses that change while it
// plays. Erasing shifts later voices, so loops that release several run from the end.
void Audio::Release(size_t index) {
    Voice& v = _voices[index];
    if (v.source) {
        alSourceStop(v.source);
        alSourceRewind(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        _freeSources.push_back(v.source);
    }
    _voices.erase(_voices.begin() + static_cast<std::ptrdiff_t>(index));
}

unsigned Audio::BufferFor(const AudioClip& clip) {
    // The samples are uploaded once per Audio. A buffer number left by an earlier Audio has
    // another serial and is not used.
    if (clip._buffer && clip._bufferOutput == _serial) return clip._buffer;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const auto& samples = clip.Samples();
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.Frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the mixer refused clip '" + clip.Name() + "'");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers.push_back(buffer);
    clip._buffer = buffer;
    clip._bufferOutput = _serial;
    return buffer;
}

Audio::VoiceId Audio::Start(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
                            float volumeScale, bool oneShot, float startTime) {
    if (!clip) return 0;
    Voice v;
    v.owner = &owner;
    v.clip = clip;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.settings = settings;
    // Kept just inside the clip, since OpenAL rejects an offset past the end: for a 2 second clip
    // the limit is 1.998.
    const float start = std::clamp(NonNegative(startTime), 0.0f, clip->Length() * 0.999f);
    if (_output != AudioOutput::Silent) {
        unsigned source = TakeSource();
        if (!source) {
            // Voices are stored in starting order, so this finds the one-shot that began first and
            // gives up its source. Voices that are not one-shots are not cut off.
            const auto oldest = std::find_if(_voices.begin(), _voices.end(), [](const Voice& o) { return o.oneShot; });
            if (oldest != _voices.end()) {
                Release(static_cast<size_t>(oldest - _voices.begin()));
                source = TakeSource();
            }
        }
        if (!source) {
            Log::Warning("Audio: every voice is busy, '" + clip->Name() + "' is not played");
            return 0;
        }
        const unsigned buffer = BufferFor(*clip);
        if (!buffer) {
            // The source is not yet owned by a voice, so it must go back to the pool here or it
            // would be lost.
            _freeSources.push_back(source);
            return 0;
        }
        v.source = source;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        if (start > 0) alSourcef(source, AL_SEC_OFFSET, start);
    } else {
        v.cursor = start;
    }
    // Counted up before use, so the first id is 1 and 0 can mean that nothing was started.
    v.id = ++g_lastVoice;
    _voices.push_back(std::move(v));
    Voice& added = _voices.back();
    // Gain, pitch and pan are set before Refresh starts the sound, so its first samples already
    // have them.
    Push(added);
    Refresh(added);
    return added.id;
}

void Audio::Push(Voice& v) {
    if (!v.source) return;
    const VoiceSettings& s = v.settings;
    // Gain and scale multiply before the limit: gain 1 with scale 20 plays at 16.
    alSourcef(v.source, AL_GAIN, std::min(NonNegative(s.gain) * NonNegative(v.volumeScale), kMaxGain));
    alSourcef(v.source, AL_PITCH, NonNegative(s.pitch));
    alSourcei(v.source, AL_LOOPING, s.loop && !v.oneShot ? AL_TRUE : AL_FALSE);
    const float pan = std::isfinite(s.pan) ? std::clamp(s.pan, -1.0f, 1.0f) : 0.0f;
    if (v.clip->Channels() == 1) {
        // On a unit circle in front of the listener: equal loudness across the pan range.
        alSource3f(v.source, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
    } else if (_stereoAngles) {
        // Both speakers of a stereo clip turn towards the pan side (default ±30°).
        const float shift = -pan * kPi / 3;
        // Angles grow towards the left. Full right shifts both by -60°, from 30° and -30° to -30°
        // and -90°.
        const ALfloat angles[2] = {std::clamp(kPi / 6 + shift, -kPi / 2, kPi / 2),
                                   std::clamp(-kPi / 6 + shift, -kPi / 2, kPi / 2)};
        alSourcefv(v.source, AL_STEREO_ANGLES, angles);
    }
}

bool Audio::Finished(const Voice& v) const {
    if (!v.source) return v.done;
    // A voice held back by a pause since its start has not played yet, so it must not be cleared
    // away as finished.
    if (!v.started) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

// A voice's own pause and the listener's are separate holds, and lifting one does not lift the
// other.
bool Audio::WantsToPlay(const Voice& v) const {
    return !v.paused && !(_listenerPaused && !v.settings.ignoreListenerPause);
}

void Audio::Refresh(Voice& v) {
    const bool want = WantsToPlay(v);
    if (!v.source) {
        if (want) v.started = true;
        return;
    }
    // Playing a stopped source would start it from the beginning, so a voice that has ended is
    // left for the end of the frame.
    if (Finished(v)) return;
    ALint state = AL_INITIAL;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (want && state != AL_PLAYING) {
        alSourcePlay(v.source);
        v.started = true;
    } else if (!want && state == AL_PLAYING) {
        alSourcePause(v.source);
    }
}

void Audio::ApplyTo(Voice& v, const VoiceSettings& settings) {
    // Of the settings, this flag alone decides whether the voice may run; Push handles the rest.
    const bool holdChanged = v.settings.ignoreListenerPause != settings.ignoreListenerPause;
    v.settings = settings;
    Push(v);
    if (holdChanged) Refresh(v);
}

void Audio::ApplyAll(const AudioSource& owner, const VoiceSettings& settings) {
    for (Voice& v : _voices)
        if (v.owner == &owner) ApplyTo(v, settings);
}

void Audio::Stop(VoiceId id) {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].id == id) return Release(i);
}

void Audio::StopAll(const AudioSource& owner) {
    for (size_t i = _voices.size(); i-- > 0;)
        if (_voices[i].owner == &owner) Release(i);
}

void Audio::SetPaused(const AudioSource& owner, bool paused) {
    for (Voice& v : _voices) {
        if (v.owner != &owner) continue;
        v.paused = paused;
        Refresh(v);
    }
}

// A voice held by the listener's pause still counts as playing, because its own pause flag is not
// set.
bool Audio::IsPlaying(VoiceId id) const {
    const Voice* v = FindVoice(id);
    return v && !v->paused && !Finished(*v);
}

bool Audio::IsPaused(VoiceId id) const {
    const Voice* v = FindVoice(id);
    return v && v->paused && !Finished(*v);
}

float Audio::Offset(VoiceId id) const {
    const Voice* v = FindVoice(id);
    if (!v) return 0;
    if (v->source) {
        ALfloat seconds = 0;
        alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    const double length = v->clip->Length();
    // A looping cursor is wrapped into the clip, while a one-shot's is held at the length.
    return static_cast<float>(v->settings.loop && !v->oneShot ? std::fmod(v->cursor, length) : std::min(v->cursor, length));
}

void Audio::SetOffset(VoiceId id, float seconds) {
    Voice* v = FindVoice(id);
    if (!v) return;
    const float at = std::clamp(NonNegative(seconds), 0.0f, v->clip->Length() * 0.999f);
    if (v->source) alSourcef(v->source, AL_SEC_OFFSET, at);
    else v->cursor = at;
}

int Audio::OneShotCount(const AudioSource& owner) const {
    int n = 0;
    for (const Voice& v : _voices)
        if (v.owner == &owner && v.oneShot && !Finished(v)) ++n;
    return n;
}

unsigned Audio::NativeSource(VoiceId id) const {
    const Voice* v = FindVoice(id);
    return v ? v->source : 0;
}

void Audio::SetListenerVolume(float volume) {
    if (_output != AudioOutput::Silent) alListenerf(AL_GAIN, NonNegative(volume));
}

void Audio::SetListenerPaused(bool paused) {
    _listenerPaused = paused;
    for (Voice& v : _voices) Refresh(v);
}

// Imitates playback by time alone. A looping 1 second clip at 0.9 that moves on 0.3 wraps to 0.2;
// without looping it is done.
void Audio::AdvanceSilent(double seconds) {
    for (Voice& v : _voices) {
        if (v.done || !WantsToPlay(v)) continue;
        v.cursor += seconds * NonNegative(v.settings.pitch);
        const double length = v.clip->Length();
        if (v.cursor < length) continue;
        if (v.settings.loop && !v.oneShot) v.cursor = std::fmod(v.cursor, length);
        else v.done = true;
    }
}

void Audio::OnEndOfFrame() {
    // Fields written without a setter (templates, tweens, replay curves) reach the mixer here.
    std::vector<AudioSource*> owners;
    for (const Voice& v : _voices)
        if (std::find(owners.begin(), owners.end(), v.owner) == owners.end()) owners.push_back(v.owner);
    // Owners are synced before rendering, so changed fields are heard in this frame's mix. An
    // owner with several voices is called once.
    for (AudioSource* owner : owners) owner->SyncVoices();

    // Unscaled time keeps sound at its normal pace when the game's time is slowed or stopped.
    const double dt = rt::Time::UnscaledDeltaTime();
    if (_output == AudioOutput::Loopback) _device->Render(dt);
    else if (_output == AudioOutput::Silent) AdvanceSilent(dt);

    // Cleared last, so voices that ended during this frame's step give back their sources at once.
    for (size_t i = _voices.size(); i-- > 0;)
        if (Finished(_voices[i])) Release(i);
}

}  // namespace rt
