/*
 * Opens an OpenAL output and, for loopback, pulls the mix out of it. Open closes whatever was
 * open, then tries the wanted output and falls through to the next; both openers finish in Adopt,
 * which takes over the device handle. Render replaces the mix with the sound for the time it is
 * given, and with the other outputs just leaves it empty.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace rt {

const char* AudioOutputName(AudioOutput output) {
    switch (output) {
        case AudioOutput::Device: return "device";
        case AudioOutput::Loopback: return "loopback";
        case AudioOutput::Silent: return "silent";
    }
    return "?";
}

namespace {
// A long hitch must not turn into one huge render; the sources simply lag by the rest.
constexpr double kMaxRenderSeconds = 10.0;
constexpr int kChunkFrames = 4096;
}  // namespace

AudioDevice::~AudioDevice() { Close(); }

AudioOutput AudioDevice::Open(AudioOutput wanted) {
    Close();
    // Asking for Loopback does not try the sound card, while asking for Device can end in any of
    // the three.
    if (wanted == AudioOutput::Device && OpenDefault()) {
        _output = AudioOutput::Device;
    } else if (wanted != AudioOutput::Silent && OpenLoopback()) {
        _output = AudioOutput::Loopback;
    } else {
        _output = AudioOutput::Silent;
    }
    if (_output != wanted)
        Log::Info(std::string("Audio: no ") + AudioOutputName(wanted) + " output, using " + AudioOutputName(_output));
    return _output;
}

bool AudioDevice::Adopt(void* openedDevice, const int* attributes) {
    auto* device = static_cast<ALCdevice*>(openedDevice);
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    _device = device;
    _context = context;
    return true;
}

bool AudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    return device && Adopt(device, nullptr);
}

bool AudioDevice::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!open) return false;
    ALCdevice* device = open(nullptr);
    if (!device) return false;
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(device, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    // Float is preferred; without it the device mixes 16-bit and Render converts. The attributes
    // below must agree with this flag, because the render call gets only a pointer and a frame
    // count.
    _floatMix = supported && supported(device, kLoopbackFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     _floatMix ? ALC_FLOAT_SOFT : ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,            kLoopbackFrequency,
                                 0};
    // The device is not yet Adopt's here, so it is closed by hand; after Adopt fails it must not
    // be closed again.
    if (!render) {
        alcCloseDevice(device);
        return false;
    }
    if (!Adopt(device, attributes)) return false;
    _render = reinterpret_cast<void*>(render);
    return true;
}

void AudioDevice::Close() {
    if (_context) {
        // Order matters: a context must stop being current before it is destroyed, and OpenAL
        // refuses to close a device that still has contexts.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    }
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
    _context = _device = _render = nullptr;
    _output = AudioOutput::Silent;
    _carry = 0;
    _mix.clear();
}

void AudioDevice::Render(double seconds) {
    _mix.clear();
    if (_output != AudioOutput::Loopback) return;
    // The fraction left over is kept so that rounding down does not make the sound fall behind the
    // frames: 0.0101 s is 445.41 frames, so 445 are rendered and 0.41 is added to the next call.
    const double wanted = std::clamp(seconds, 0.0, kMaxRenderSeconds) * kLoopbackFrequency + _carry;
    const int frames = static_cast<int>(std::floor(wanted));
    _carry = wanted - frames;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render);
    auto* device = static_cast<ALCdevice*>(_device);
    _mix.resize(static_cast<size_t>(frames) * 2);
    // Chunks bound the 16-bit scratch buffer: 10000 frames go as 4096, 4096 and 1808. Offsets are
    // doubled because a frame is two floats.
    for (int done = 0; done < frames; done += kChunkFrames) {
        const int n = std::min(kChunkFrames, frames - done);
        float* dst = _mix.data() + static_cast<size_t>(done) * 2;
        if (_floatMix) {
            render(device, dst, n);
        } else {
            _shortMix.resize(static_cast<size_t>(n) * 2);
            render(device, _shortMix.data(), n);
            // Maps -32768 to -1.0 and 32767 to just under 1.0.
            for (size_t i = 0; i < _shortMix.size(); ++i) dst[i] = _shortMix[i] / 32768.0f;
        }
    }
}

}  // namespace rt
