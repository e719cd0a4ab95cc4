#pragma once
// The OpenAL device and context behind the Audio system (internal to this module).
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace rt {

class AudioDevice {
public:
    static constexpr int kLoopbackFrequency = 44100;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the wanted output, falling back Device -> Loopback -> Silent; returns what it got.
    // The context is made current.
    AudioOutput Open(AudioOutput wanted);
    void Close();
    AudioOutput Output() const { return _output; }

    // Loopback only: mixes `seconds` of sound (fractions of a sample carried to the next call) into
    // Mix(), interleaved stereo floats.
    void Render(double seconds);
    const std::vector<float>& Mix() const { return _mix; }

private:
    bool OpenDefault();
    bool OpenLoopback();
    // Makes a context on an opened device current; closes the device when it cannot.
    bool Adopt(void* device, const int* attributes);

    AudioOutput _output = AudioOutput::Silent;
    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    void* _render = nullptr;   // alcRenderSamplesSOFT
    bool _floatMix = true;
    double _carry = 0;
    std::vector<float> _mix;
    std::vector<short> _shortMix;
};

}  // namespace rt
