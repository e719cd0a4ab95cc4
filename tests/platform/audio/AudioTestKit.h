#pragma once
// Sounds made in code for the audio tests: tones, WAV files byte by byte, and an engine whose sound
// goes to the loopback mix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"

namespace rt::test {

inline std::vector<int16_t> Tone(float seconds, int rate, int channels, float hz = 440, float amplitude = 0.5f) {
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<int16_t> out(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = static_cast<int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265 * hz * i / rate));
    return out;
}

inline std::shared_ptr<AudioClip> ToneClip(float seconds, int channels = 1, int rate = 22050) {
    return AudioClip::Create("tone", Tone(seconds, rate, channels), channels, rate);
}

inline void PutU16(std::string& s, uint32_t v) {
    s += char(v & 0xff);
    s += char(v >> 8 & 0xff);
}
inline void PutU32(std::string& s, uint32_t v) {
    PutU16(s, v & 0xffff);
    PutU16(s, v >> 16);
}

struct WavSpec {
    int format = 1;
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    std::string data;            // raw sample bytes
    std::string chunkBeforeData;  // a whole extra chunk (id, size, body)
    int64_t dataSizeField = -1;  // what the data chunk claims; -1: the real size
};

inline std::string WavBytes(const WavSpec& w) {
    std::string fmt;
    PutU16(fmt, w.format);
    PutU16(fmt, w.channels);
    PutU32(fmt, w.rate);
    PutU32(fmt, w.rate * w.channels * w.bits / 8);
    PutU16(fmt, w.channels * w.bits / 8);
    PutU16(fmt, w.bits);
    std::string body = "WAVE";
    body += "fmt ";
    PutU32(body, fmt.size());
    body += fmt;
    body += w.chunkBeforeData;
    body += "data";
    PutU32(body, w.dataSizeField < 0 ? w.data.size() : uint32_t(w.dataSizeField));
    body += w.data;
    std::string file = "RIFF";
    PutU32(file, body.size());
    return file + body;
}

inline std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string s;
    for (const int16_t v : samples) PutU16(s, static_cast<uint16_t>(v));
    return s;
}

// A 16-bit mono WAV file at 22050 Hz.
inline std::string MonoWav(const std::vector<int16_t>& samples) {
    WavSpec w;
    w.data = Pcm16(samples);
    return WavBytes(w);
}

// A scene with sound mixed into the loopback buffer.
class AudioScene : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::SetPreferredOutput(AudioOutput::Loopback);
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        engine.NewEmptyScene("Sound");
    }
    void TearDown() override { Audio::SetPreferredOutput(std::nullopt); }

    Audio& Sound() { return Audio::Get(); }
    float RunAndPeak(int frames, float dt = 0.02f) {
        float peak = 0;
        for (int i = 0; i < frames; ++i) {
            engine.Tick(dt);
            peak = std::max(peak, Sound().LastMixPeak());
        }
        return peak;
    }

    Engine engine;
};

}  // namespace rt::test
